#pragma once

#include <functional>
#include <string>
#include <utility>

// A text label: its caption is what the logic reads and writes.
class TLabel {
 public:
  explicit TLabel(std::string caption) : caption_(std::move(caption)) {}

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption) {
    if (caption == caption_) return;
    caption_ = std::move(caption);
    if (OnChange) OnChange();
  }

  // Called after the caption changed; the window repaints the label from it.
  std::function<void()> OnChange;

 private:
  std::string caption_;
};
