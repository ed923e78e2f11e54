#include "tests/pictures/jpeg_fixtures.h"

#include <QImage>

#include <cstdio>  // jpeglib.h needs FILE declared first.
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

QByteArray JpegWithScans(int scanCount) {
  constexpr int kSize = 16;
  QImage picture(kSize, kSize, QImage::Format_RGB888);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) picture.setPixelColor(x, y, QColor(x * 16, y * 16, 128));
  }

  std::vector<jpeg_scan_info> scans(static_cast<size_t>(scanCount));
  scans[0] = {3, {0, 1, 2, 0}, 0, 0, 0, 0};
  for (int i = 1; i < scanCount; ++i) {
    const int coefficient = 1 + (i - 1) / 3;
    scans[static_cast<size_t>(i)] = {1, {(i - 1) % 3, 0, 0, 0}, coefficient, coefficient, 0, 0};
  }

  // Fixed, valid input: libjpeg's default handler (print and exit) only fires on a broken test.
  jpeg_compress_struct info{};
  jpeg_error_mgr error{};
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = kSize;
  info.image_height = kSize;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  info.scan_info = scans.data();
  info.num_scans = scanCount;
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = picture.scanLine(static_cast<int>(info.next_scanline));
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);

  QByteArray bytes(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size));
  std::free(buffer);
  return bytes;
}

std::optional<FrameHeader> ReadFrameHeader(const QByteArray& bytes) {
  const auto byteAt = [&bytes](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
  const auto wordAt = [&byteAt](qsizetype i) { return byteAt(i) << 8 | byteAt(i + 1); };
  if (bytes.size() < 4 || byteAt(0) != 0xFF || byteAt(1) != 0xD8) return std::nullopt;

  // Markers after the start of image, each followed by a segment of the length it states.
  qsizetype at = 2;
  while (at + 4 <= bytes.size() && byteAt(at) == 0xFF) {
    const int marker = byteAt(at + 1);
    const int length = wordAt(at + 2);
    const bool isFrame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (isFrame && at + 10 <= bytes.size()) {
      return FrameHeader{marker, byteAt(at + 4), wordAt(at + 7), wordAt(at + 5), byteAt(at + 9)};
    }
    if (marker == 0xDA) break;  // A scan before any frame header.
    at += 2 + length;
  }
  return std::nullopt;
}
