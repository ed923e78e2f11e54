#pragma once

#include <functional>

// The part of a picture control the logic touches: whether it is shown, and what a click on it
// does. The picture itself belongs to the window.
class TImage {
 public:
  explicit TImage(bool visible = false) : visible_(visible) {}

  bool Visible() const { return visible_; }
  void SetVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    if (OnChange) OnChange();
  }

  // Performing its click runs OnClick exactly as a user's click does; a picture without a
  // handler does nothing.
  void Click() const {
    if (OnClick) OnClick();
  }

  std::function<void()> OnClick;
  // Called after Visible changed.
  std::function<void()> OnChange;

 private:
  bool visible_;
};
