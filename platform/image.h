#pragma once

#include <functional>

// The part of a picture control the logic touches: whether it is shown.
// The picture itself belongs to the window.
class TImage {
 public:
  bool Visible() const { return visible_; }
  void SetVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    if (OnChange) OnChange();
  }

  // Called after Visible changed.
  std::function<void()> OnChange;

 private:
  bool visible_ = false;
};
