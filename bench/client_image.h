#pragma once

#include <QRect>
#include <cstdint>
#include <vector>

// The client area of a launched window as read back from the X server, 0xRRGGBB per pixel.
class ClientImage {
 public:
  // The colour the launch watch lays under all windows: bright magenta, absent from every
  // picture of the program, and not black. A window shows it where it has drawn nothing yet.
  static constexpr std::uint32_t kBackdropRgb = 0xff00ff;

  ClientImage(int width, int height, std::vector<std::uint32_t> rgb);

  // Both look only at the part of the rectangle inside the client area.
  // Whether no pixel of the rectangle shows the backdrop any more: the window has drawn there.
  bool Covered(const QRect& rect) const;
  // Whether some pixel of the rectangle shows neither the backdrop nor black.
  bool ShowsContent(const QRect& rect) const;

 private:
  QRect Clip(const QRect& rect) const;
  std::uint32_t Rgb(int x, int y) const { return rgb_[static_cast<std::size_t>(y * width_ + x)]; }

  int width_;
  int height_;
  std::vector<std::uint32_t> rgb_;
};
