#include "windowing/fixed_window.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

FixedWindow::FixedWindow(QWidget& window, QPoint place, QSize size)
    : window_(window), place_(place), size_(size) {
  window_.move(place);
  window_.setFixedSize(size);
  window_.installEventFilter(this);
}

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

bool FixedWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &window_) return false;
  if (Fixed()) {
    FixedWindowEvent(*event);
    return false;
  }
  if (event->type() == QEvent::Resize && window_.width() > size_.width()) enlarged_ = true;
  // The restore that ends a maximised start. Some window managers (mutter) report the window's
  // state without the maximised one when they first map it, and maximise it after: only a
  // window that has been enlarged is restored.
  if (event->type() == QEvent::WindowStateChange && enlarged_ &&
      window_.windowState() == Qt::WindowNoState) {
    Fix();
  }
  return false;
}

void FixedWindow::Fix() {
  maximizedStart_ = false;
  // With the minimum and the maximum size equal, the window manager offers neither maximising
  // nor resizing.
  window_.setFixedSize(size_);
  OfferMaximizing(false);
  PutInPlace();
}

void FixedWindow::SetFlags(Qt::WindowFlags flags) {
  window_.overrideWindowFlags(flags);
  // The native window changes its frame and hints in place, where QWidget::setWindowFlags
  // would hide the window; before it exists, it takes the widget's flags when it is made.
  if (QWindow* handle = window_.windowHandle()) handle->setFlags(flags);
}
