/*
 * Scans a rectangle, cut to the image, row by row and stops at the first pixel that settles the
 * answer.
 */
#include "bench/client_image.h"

#include <utility>

ClientImage::ClientImage(int width, int height, std::vector<std::uint32_t> rgb)
    : width_(width), height_(height), rgb_(std::move(rgb)) {}

QRect ClientImage::Clip(const QRect& rect) const {
  return rect.intersected(QRect(0, 0, width_, height_));
}

bool ClientImage::Covered(const QRect& wanted) const {
  const QRect rect = Clip(wanted);
  // Both bounds are inclusive: a height of 10 from 0 ends at 9. An empty clip runs no pass and
  // counts as covered.
  for (int y = rect.top(); y <= rect.bottom(); ++y) {
    for (int x = rect.left(); x <= rect.right(); ++x) {
      if (Rgb(x, y) == kBackdropRgb) return false;
    }
  }
  return true;
}

bool ClientImage::ShowsContent(const QRect& wanted) const {
  const QRect rect = Clip(wanted);
  for (int y = rect.top(); y <= rect.bottom(); ++y) {
    for (int x = rect.left(); x <= rect.right(); ++x) {
      const std::uint32_t rgb = Rgb(x, y);
      if (rgb != 0 && rgb != kBackdropRgb) return true;
    }
  }
  return false;
}
