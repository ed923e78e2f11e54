#pragma once

#include <functional>

// A progress bar's range and position. The position is always held within Min ... Max:
// a value set outside is moved to the nearer end.
class TProgressBar {
 public:
  TProgressBar(int min, int max) : min_(min), max_(max < min ? min : max), position_(min) {}

  int Min() const { return min_; }
  int Max() const { return max_; }
  int Position() const { return position_; }
  void SetPosition(int position);

  // Called after Position changed.
  std::function<void()> OnChange;

 private:
  int min_;
  int max_;
  int position_;
};
