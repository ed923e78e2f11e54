#include "windowing/fixed_window.h"

#include <QWidget>
#include <QWindow>

void FixedWindow::ShowIn(StartState state) {
  BeforeShow();
  switch (state) {
    case StartState::kNormal:
      window_.show();
      break;
    case StartState::kMaximized:
      maximizedStart_ = true;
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

void FixedWindow::SetFlags(Qt::WindowFlags flags) {
  window_.overrideWindowFlags(flags);
  // The native window changes its frame and hints in place, where QWidget::setWindowFlags
  // would hide the window; before it exists, it takes the widget's flags when it is made.
  if (QWindow* handle = window_.windowHandle()) handle->setFlags(flags);
}
