#include "jpeg/jpeg_image.h"

#include <utility>

#include "jpeg/jpeg_decoder.h"

TJPEGImage::TJPEGImage(QByteArray jpegBytes, qreal devicePixelRatio)
    : jpegBytes_(std::move(jpegBytes)), devicePixelRatio_(devicePixelRatio) {}

const QImage& TJPEGImage::Image() {
  if (!decoded_) {
    try {
      image_ = DecodeJpeg(jpegBytes_);
      // Set on the only reference to the fresh image, so nothing is copied.
      image_.setDevicePixelRatio(devicePixelRatio_);
    } catch (const JpegError& error) {
      failure_ = error.what();
    }
    decoded_ = true;
  }
  if (!failure_.empty()) throw JpegError(failure_);
  return image_;
}
