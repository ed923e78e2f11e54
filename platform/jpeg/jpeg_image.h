#pragma once

#include <QByteArray>
#include <QImage>

#include <string>

// A picture kept as its stored JPEG bytes and decoded the first time it is needed (when its
// control is first painted), once. The decoded image, or the failure, is kept for later calls.
class TJPEGImage {
 public:
  explicit TJPEGImage(QByteArray jpegBytes);

  // The picture as RGB888 at its stored size. Throws JpegError (see jpeg_decoder.h) when the
  // stored bytes are not a picture that can be shown, on this and every later call.
  const QImage& Image();

 private:
  QByteArray jpegBytes_;
  bool decoded_ = false;
  QImage image_;
  std::string failure_;  // The decode's error message; empty when it succeeded.
};
