#pragma once

#include <QtGlobal>
#include <memory>
#include <vector>

#include "views/image_view.h"

// Decodes pictures ahead of their first paint, at a device pixel ratio, in their order: on a
// thread of its own where the build has threads (ahead_decoding_thread.cpp); where it has none
// (the browser's, ahead_decoding_none.cpp), it does nothing and the first paint decodes them. A
// picture that fails keeps its failure and reports it where it is painted.
class AheadDecoding {
 public:
  AheadDecoding(std::vector<ImageView::Picture> pictures, qreal ratio);
  // Stops the decoding: the picture in hand is finished, the rest are left to their paint.
  ~AheadDecoding();
  AheadDecoding(const AheadDecoding&) = delete;
  AheadDecoding& operator=(const AheadDecoding&) = delete;

 private:
  struct Worker;
  std::unique_ptr<Worker> worker_;
};
