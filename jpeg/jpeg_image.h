#pragma once

#include <QByteArray>
#include <QImage>

#include <string>

// A picture kept as its stored JPEG bytes and decoded the first time it is needed (when its
// control is first painted), once. The decoded image, or the failure, is kept for later calls.
class TJPEGImage {
 public:
  // devicePixelRatio is the density the picture was drawn for: 1 for the design resolution,
  // 2 for a picture of twice the width and height that paints at the same size, finer.
  explicit TJPEGImage(QByteArray jpegBytes, qreal devicePixelRatio = 1);

  // The picture as RGB888 at its stored size, carrying the devicePixelRatio given above.
  // Throws JpegError (see jpeg_decoder.h) when the stored bytes are not a picture that can be
  // shown, on this and every later call.
  const QImage& Image();

 private:
  QByteArray jpegBytes_;
  qreal devicePixelRatio_;
  bool decoded_ = false;
  QImage image_;
  std::string failure_;  // The decode's error message; empty when it succeeded.
};
