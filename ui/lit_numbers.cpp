/*
 * Ties each mark's change callback to the visibility of its overlay and a notice to screen
 * readers.
 */
#include "ui/lit_numbers.h"

#include <utility>

#include "accessibility/board_accessibility.h"

LitNumbers::LitNumbers(QWidget& form, std::array<TImage, kBoardSize>& marks,
                       std::function<QWidget*(int)> overlayView)
    : form_(form), marks_(marks), overlayView_(std::move(overlayView)) {
  for (int n = 0; n < kBoardSize; ++n) marks_[n].OnChange = [this, n] { Show(n); };
}

LitNumbers::~LitNumbers() {
  for (TImage& mark : marks_) mark.OnChange = nullptr;
}

void LitNumbers::Show(int number) {
  // Comes before the notice, so the overlay already matches the mark by then.
  overlayView_(number)->setVisible(marks_[number].Visible());
  NotifyLitChanged(form_, number);
}
