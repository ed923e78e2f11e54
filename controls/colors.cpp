/*
 * Finds a colour's name by a linear search through a fixed table, comparing all three channels
 * exactly.
 */
#include "controls/colors.h"

#include <array>
#include <utility>

std::string_view ColorName(TColor color) {
  static constexpr std::array<std::pair<TColor, std::string_view>, 6> kNames{{
      {clBlack, "clBlack"},
      {clGreen, "clGreen"},
      {clLime, "clLime"},
      {clGray, "clGray"},
      {clMaroon, "clMaroon"},
      {clRed, "clRed"},
  }};
  for (const auto& [value, name] : kNames) {
    if (value == color) return name;
  }
  // A default string_view is empty.
  return {};
}
