#pragma once

#include <QWidget>
#include <array>
#include <functional>

#include "engine/form_state.h"

// Lights the board's numbers on screen: while the logic shows number n's mark Field_light[n],
// the view of its lit overlay Field_light_<n> is shown over the field, and a screen reader is
// told that the number's check changed.
class LitNumbers {
 public:
  // overlayView(n) gives the view of number n's lit overlay, making it on the first call.
  // form and marks must outlive this.
  LitNumbers(QWidget& form, std::array<TImage, kBoardSize>& marks,
             std::function<QWidget*(int)> overlayView);
  // Stops following the marks.
  ~LitNumbers();
  LitNumbers(const LitNumbers&) = delete;
  LitNumbers& operator=(const LitNumbers&) = delete;

 private:
  void Show(int number);

  QWidget& form_;
  std::array<TImage, kBoardSize>& marks_;
  std::function<QWidget*(int)> overlayView_;
};
