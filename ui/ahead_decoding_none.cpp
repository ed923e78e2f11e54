/*
 * Drops its arguments and starts nothing; Worker is defined so that unique_ptr can delete it.
 */
#include "ui/ahead_decoding.h"

struct AheadDecoding::Worker {};

AheadDecoding::AheadDecoding(std::vector<ImageView::Picture>, qreal) {}

AheadDecoding::~AheadDecoding() = default;
