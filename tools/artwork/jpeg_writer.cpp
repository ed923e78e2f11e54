#include "tools/artwork/jpeg_writer.h"

#include <cstdio>  // jpeglib.h needs FILE declared first.
#include <cstdlib>
#include <iterator>

#include <jpeglib.h>

namespace {

constexpr int kQuality = 95;
// The design resolution; a picture drawn at scale 2 is meant for twice this density.
constexpr int kDotsPerInch = 96;

// Progressive in four scans: the DC coefficients of all three components, then all AC
// coefficients of each component in turn. Every coefficient arrives whole in one scan, so the
// pixels are those of a sequential file, and there are fewer passes to decode than with
// libjpeg's default script of ten scans.
const jpeg_scan_info kScans[] = {
    {3, {0, 1, 2, 0}, 0, 0, 0, 0},
    {1, {0, 0, 0, 0}, 1, 63, 0, 0},
    {1, {1, 0, 0, 0}, 1, 63, 0, 0},
    {1, {2, 0, 0, 0}, 1, 63, 0, 0},
};

}  // namespace

// Encoding pictures that this tool drew itself cannot meet bad input, so a failure here is a bug:
// libjpeg's default error handler prints the message and exits, which suits a command-line tool.
QByteArray EncodeProgressiveJpeg(const QImage& picture, int scale) {
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);

  jpeg_compress_struct info{};
  jpeg_error_mgr error{};
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);

  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);

  info.image_width = static_cast<JDIMENSION>(rgb.width());
  info.image_height = static_cast<JDIMENSION>(rgb.height());
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_colorspace(&info, JCS_YCbCr);
  for (int c = 0; c < info.num_components; ++c) {
    info.comp_info[c].h_samp_factor = 1;
    info.comp_info[c].v_samp_factor = 1;
  }
  jpeg_set_quality(&info, kQuality, TRUE);
  info.density_unit = 1;
  info.X_density = static_cast<UINT16>(kDotsPerInch * scale);
  info.Y_density = static_cast<UINT16>(kDotsPerInch * scale);
  info.scan_info = kScans;
  info.num_scans = static_cast<int>(std::size(kScans));

  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(info.next_scanline)));
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);

  QByteArray bytes(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size));
  std::free(buffer);
  return bytes;
}
