#pragma once

#include <functional>

#include "controls/colors.h"

// A horizontal gauge bar. Progress is always held within MinValue ... MaxValue.
// Painted as a one-pixel black frame around an inner area filled from the left over
// PercentDone() percent of its width in ForeColor, the rest in BackColor, with no text.
class TCGauge {
 public:
  // Throws std::invalid_argument unless max is greater than min.
  TCGauge(int min, int max, TColor fore, TColor back);

  int MinValue() const { return min_; }
  int MaxValue() const { return max_; }
  int Progress() const { return progress_; }
  void SetProgress(int progress);

  // The whole-number percentage (Progress - MinValue) * 100 / (MaxValue - MinValue), 0-100.
  int PercentDone() const;

  TColor ForeColor() const { return fore_; }
  void SetForeColor(TColor color);
  TColor BackColor() const { return back_; }
  void SetBackColor(TColor color);

  // Called when the gauge needs repainting: the percentage or a colour changed.
  // Setting a value the gauge already has does not call it.
  std::function<void()> OnChange;

 private:
  int min_;
  int max_;
  int progress_;
  TColor fore_;
  TColor back_;
};
