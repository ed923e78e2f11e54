/*
 * Clamps and stores the position, then calls OnChange if it moved.
 */
#include "controls/progress_bar.h"

#include <algorithm>

void TProgressBar::SetPosition(int position) {
  position = std::clamp(position, min_, max_);
  if (position == position_) return;
  position_ = position;
  if (OnChange) OnChange();
}
