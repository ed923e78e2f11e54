// The picture decoder on any bytes: it decodes them or throws JpegError, and nothing else.
#include <cstddef>
#include <cstdint>

#include "jpeg/jpeg_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes =
      QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  try {
    const QImage image = DecodeJpeg(bytes);
    if (image.format() != QImage::Format_RGB888 ||
        static_cast<long long>(image.width()) * image.height() > kMaxJpegPixels) {
      __builtin_trap();
    }
  } catch (const JpegError&) {
  }
  return 0;
}
