#pragma once

#include <functional>
#include <string>
#include <utility>

// A command button. Performing its click runs OnClick exactly as a user's click does;
// a button without a handler does nothing.
class TButton {
 public:
  explicit TButton(std::string caption) : caption_(std::move(caption)) {}

  const std::string& Caption() const { return caption_; }

  void Click() const {
    if (OnClick) OnClick();
  }

  std::function<void()> OnClick;
  // A free integer the logic may keep here (the hit count lives in one).
  int Tag = 0;

 private:
  std::string caption_;
};
