/*
 * Calls each picture once, in order, on a single thread that owns the list, and discards the
 * images returned.
 */
#include <stop_token>
#include <thread>
#include <utility>

#include "ui/ahead_decoding.h"

struct AheadDecoding::Worker {
  std::jthread thread;
};

AheadDecoding::AheadDecoding(std::vector<ImageView::Picture> pictures, qreal ratio)
    : worker_(std::make_unique<Worker>()) {
  worker_->thread =
      std::jthread([pictures = std::move(pictures), ratio](const std::stop_token& stop) {
        for (const ImageView::Picture& picture : pictures) {
          if (stop.stop_requested()) return;
          // An exception leaving the thread's function would end the program through
          // std::terminate.
          try {
            picture(ratio);
          } catch (...) {
          }
        }
      });
}

// The thread is asked to stop and joined as the worker goes.
AheadDecoding::~AheadDecoding() = default;
