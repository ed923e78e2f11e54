/*
 * Decodes on first request, then replays the kept image or error.
 */
#include "platform/jpeg/jpeg_image.h"

#include <utility>

#include "platform/jpeg/jpeg_decoder.h"

TJPEGImage::TJPEGImage(QByteArray jpegBytes) : jpegBytes_(std::move(jpegBytes)) {}

const QImage& TJPEGImage::Image() {
  if (!decoded_) {
    try {
      image_ = DecodeJpeg(jpegBytes_);
    } catch (const JpegError& error) {
      failure_ = error.what();
    }
    // Any exception other than JpegError skips this, so the next call decodes again.
    decoded_ = true;
  }
  if (!failure_.empty()) throw JpegError(failure_);
  return image_;
}
