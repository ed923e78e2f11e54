/*
 * Holds a bar's progress within its range and calls OnChange when the whole percentage or a colour
 * differs.
 */
#include "controls/gauge.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

TCGauge::TCGauge(int min, int max, TColor fore, TColor back)
    : min_(min), max_(max), progress_(min), fore_(fore), back_(back) {
  if (max <= min) throw std::invalid_argument("a gauge's maximum must lie above its minimum");
}

// The division drops the fraction: progress 2 in a range of 0 to 3 gives 200 / 3 = 66.
int TCGauge::PercentDone() const {
  // 64-bit intermediate: a wide range times 100 would overflow int.
  const std::int64_t done = (std::int64_t{progress_} - min_) * 100 / (std::int64_t{max_} - min_);
  return static_cast<int>(done);
}

void TCGauge::SetProgress(int progress) {
  progress = std::clamp(progress, min_, max_);
  if (progress == progress_) return;
  const int before = PercentDone();
  progress_ = progress;
  // In a range of 0 to 1000, going from 10 to 14 stays at 1 percent, so OnChange is not called.
  if (PercentDone() != before && OnChange) OnChange();
}

void TCGauge::SetForeColor(TColor color) {
  if (color == fore_) return;
  fore_ = color;
  if (OnChange) OnChange();
}

void TCGauge::SetBackColor(TColor color) {
  if (color == back_) return;
  back_ = color;
  if (OnChange) OnChange();
}
