#pragma once

#include <cstdint>
#include <string_view>

// A colour as red, green and blue, 0-255 each.
struct TColor {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  friend constexpr bool operator==(TColor, TColor) = default;
};

inline constexpr TColor clBlack{0, 0, 0};
inline constexpr TColor clGreen{0, 128, 0};
inline constexpr TColor clLime{0, 255, 0};
inline constexpr TColor clGray{128, 128, 128};
inline constexpr TColor clMaroon{128, 0, 0};
inline constexpr TColor clRed{255, 0, 0};

// The name of one of the colours above ("clGreen" ...), or "" for any other colour.
std::string_view ColorName(TColor color);
