/*
 * Runs the BeforeShow step, then shows the window in the requested start state.
 */
#include "ui/fixed_window.h"

#include <QWidget>

void FixedWindow::ShowIn(StartState state) {
  BeforeShow();
  switch (state) {
    case StartState::kNormal:
      window_.show();
      break;
    case StartState::kMaximized:
      maximizedStart_ = true;
      // Lifts the fixed size, which would otherwise keep the window from filling the screen.
      window_.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
      OfferMaximizing(true);
      window_.showMaximized();
      break;
    case StartState::kMinimized:
      window_.setAttribute(Qt::WA_ShowWithoutActivating);
      window_.showMinimized();
      break;
  }
}
