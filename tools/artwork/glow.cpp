/*
 * Softens a shape's coverage by repeated averaging along rows and columns, then adds it to a
 * picture as coloured light, so a pixel with zero coverage keeps its colour.
 */
#include "tools/artwork/glow.h"

#include <algorithm>
#include <vector>

namespace {

// One box blur of a row or column of coverage values, reading and writing through a stride.
void BoxBlurLine(uchar* line, int length, int stride, int radius) {
  // The line is overwritten in place, so the sums need a copy of the old values.
  std::vector<int> source(length);
  for (int i = 0; i < length; ++i) source[i] = line[i * stride];
  const int window = 2 * radius + 1;
  for (int i = 0; i < length; ++i) {
    int sum = 0;
    for (int k = std::max(0, i - radius); k <= std::min(length - 1, i + radius); ++k) {
      sum += source[k];
    }
    // Dividing by the full window even at the ends makes whatever lies outside count as zero. Half
    // the window rounds to nearest: with radius 2, a lone 255 gives (255 + 2) / 5 = 51.
    line[i * stride] = static_cast<uchar>((sum + window / 2) / window);
  }
}

}  // namespace

QImage BlurMask(const QImage& mask, int radius) {
  QImage blurred = mask.convertToFormat(QImage::Format_Grayscale8);
  const int stride = static_cast<int>(blurred.bytesPerLine());
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = 0; y < blurred.height(); ++y) {
      BoxBlurLine(blurred.scanLine(y), blurred.width(), 1, radius);
    }
    for (int x = 0; x < blurred.width(); ++x) {
      // The step is bytesPerLine, not the width, because QImage pads rows to 4 bytes.
      BoxBlurLine(blurred.bits() + x, blurred.height(), stride, radius);
    }
  }
  return blurred;
}

void AddGlow(QImage& picture, const QImage& mask, QColor color, double strength) {
  for (int y = 0; y < picture.height(); ++y) {
    const uchar* coverage = mask.constScanLine(y);
    for (int x = 0; x < picture.width(); ++x) {
      const double amount = strength * coverage[x] / 255.0;
      const QColor old = picture.pixelColor(x, y);
      const auto add = [amount](int base, int extra) {
        return std::min(255, base + static_cast<int>(extra * amount + 0.5));
      };
      picture.setPixelColor(x, y,
                            QColor(add(old.red(), color.red()), add(old.green(), color.green()),
                                   add(old.blue(), color.blue())));
    }
  }
}
