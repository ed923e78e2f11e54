#include "tests/pictures/jpeg_fixtures.h"

#include <QImage>

#include <cstdio>  // jpeglib.h needs FILE declared first.
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace {

enum class Script { Given, StandardProgression };

// Encodes a 16 × 16 colour gradient with the given scans, or with libjpeg's standard
// progression.
QByteArray Encode(Script script, const std::vector<jpeg_scan_info>& scans, bool arithmetic) {
  constexpr int kSize = 16;
  QImage picture(kSize, kSize, QImage::Format_RGB888);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) picture.setPixelColor(x, y, QColor(x * 16, y * 16, 128));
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
  if (script == Script::StandardProgression) {
    jpeg_simple_progression(&info);
  } else {
    info.scan_info = scans.data();
    info.num_scans = static_cast<int>(scans.size());
  }
  info.arith_code = arithmetic ? TRUE : FALSE;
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

}  // namespace

QByteArray JpegWithScans(int scanCount) {
  std::vector<ScanSpec> scans = {{{0, 1, 2}, 0, 0}};
  const int bands = scanCount - 1;
  for (int c = 0; c < 3; ++c) {
    const int count = bands / 3 + (c < bands % 3 ? 1 : 0);
    for (int b = 0; b < count; ++b)
      scans.push_back({{c}, 1 + 63 * b / count, 63 * (b + 1) / count});
  }
  return JpegWithScript(scans);
}

QByteArray JpegWithScript(const std::vector<ScanSpec>& scans, bool arithmetic) {
  std::vector<jpeg_scan_info> script;
  for (const ScanSpec& scan : scans) {
    jpeg_scan_info info{};
    info.comps_in_scan = static_cast<int>(scan.components.size());
    for (size_t i = 0; i < scan.components.size(); ++i)
      info.component_index[i] = scan.components[i];
    info.Ss = scan.ss;
    info.Se = scan.se;
    info.Ah = scan.ah;
    info.Al = scan.al;
    script.push_back(info);
  }
  return Encode(Script::Given, script, arithmetic);
}

QByteArray StandardProgressiveJpeg() {
  return Encode(Script::StandardProgression, {}, false);
}

QByteArray KeepScans(const QByteArray& bytes, int scanCount) {
  const auto byteAt = [&bytes](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
  qsizetype at = 0;
  for (int scan = 0; scan < scanCount; ++scan) {
    at = bytes.indexOf("\xFF\xDA", at);
    // Past the scan's header, then through its entropy-coded data, which ends at the first
    // marker that is neither a stuffed 0xFF (FF 00) nor a restart marker (FF D0 … FF D7).
    at += 2 + (byteAt(at + 2) << 8 | byteAt(at + 3));
    while (!(byteAt(at) == 0xFF && byteAt(at + 1) != 0x00 &&
             (byteAt(at + 1) < 0xD0 || byteAt(at + 1) > 0xD7))) {
      ++at;
    }
  }
  return bytes.left(at) + "\xFF\xD9";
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
