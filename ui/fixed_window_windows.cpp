#include "ui/fixed_window_windows.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

std::unique_ptr<FixedWindow> FixWindow(QWidget& window, QPoint place, QSize size) {
  return std::make_unique<WindowsFixedWindow>(window, place, size);
}

WindowsFixedWindow::WindowsFixedWindow(QWidget& window, QPoint place, QSize size)
    : window_(window), place_(place), size_(size) {
  SetFixedFrame(true);
  window_.move(place);
  window_.setFixedSize(size);
  window_.installEventFilter(this);
}

void WindowsFixedWindow::ShowIn(StartState state) {
  switch (state) {
    case StartState::kNormal:
      window_.show();
      break;
    case StartState::kMaximized:
      maximizedStart_ = true;
      window_.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
      SetFixedFrame(false);
      window_.showMaximized();
      break;
    case StartState::kMinimized:
      window_.setAttribute(Qt::WA_ShowWithoutActivating);
      window_.showMinimized();
      break;
  }
}

bool WindowsFixedWindow::eventFilter(QObject* watched, QEvent* event) {
  // The restore that ends a maximised start: fixed again, at its place.
  if (watched == &window_ && event->type() == QEvent::WindowStateChange && maximizedStart_ &&
      window_.windowState() == Qt::WindowNoState) {
    maximizedStart_ = false;
    window_.setFixedSize(size_);
    SetFixedFrame(true);
    window_.move(place_);
  }
  return false;
}

void WindowsFixedWindow::SetFixedFrame(bool fixed) {
  const Qt::WindowFlags flags = window_.windowFlags()
                                    .setFlag(Qt::MSWindowsFixedSizeDialogHint, fixed)
                                    .setFlag(Qt::WindowMaximizeButtonHint, !fixed);
  window_.overrideWindowFlags(flags);
  // The platform window changes its frame in place; before it exists, it takes the widget's
  // flags when it is made.
  if (QWindow* handle = window_.windowHandle()) handle->setFlags(flags);
}
