#include "ui/fixed_window_windows.h"

#include <windows.h>

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <cmath>

std::unique_ptr<FixedWindow> FixWindow(QWidget& window, QPoint place, QSize size) {
  return std::make_unique<WindowsFixedWindow>(window, place, size);
}

WindowsFixedWindow::WindowsFixedWindow(QWidget& window, QPoint place, QSize size)
    : FixedWindow(window), place_(place), size_(size) {
  OfferMaximizing(false);
  window_.move(place);
  window_.setFixedSize(size);
  window_.installEventFilter(this);
}

void WindowsFixedWindow::BeforeShow() {
  // The native window exists from here on, at its place, so that it opens there.
  window_.winId();
  PutInPlace();
}

bool WindowsFixedWindow::eventFilter(QObject* watched, QEvent* event) {
  // The restore that ends a maximised start: fixed again, at its place.
  if (watched == &window_ && event->type() == QEvent::WindowStateChange && maximizedStart_ &&
      window_.windowState() == Qt::WindowNoState) {
    maximizedStart_ = false;
    window_.setFixedSize(size_);
    OfferMaximizing(false);
    PutInPlace();
  }
  return false;
}

void WindowsFixedWindow::OfferMaximizing(bool on) {
  const Qt::WindowFlags flags = window_.windowFlags()
                                    .setFlag(Qt::MSWindowsFixedSizeDialogHint, !on)
                                    .setFlag(Qt::WindowMaximizeButtonHint, on);
  window_.overrideWindowFlags(flags);
  // The platform window changes its frame in place; before it exists, it takes the widget's
  // flags when it is made.
  if (QWindow* handle = window_.windowHandle()) handle->setFlags(flags);
}

void WindowsFixedWindow::PutInPlace() {
  const auto hwnd = reinterpret_cast<HWND>(window_.winId());
  // The place is in the screen's own pixels from its corner, as Windows counts them there.
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (!GetMonitorInfoW(MonitorFromWindow(hwnd, MONITOR_DEFAULTTOPRIMARY), &monitor)) return;
  const QScreen* screen = window_.screen();
  const QPointF offset =
      QPointF(place_ - screen->geometry().topLeft()) * screen->devicePixelRatio();
  SetWindowPos(hwnd, nullptr, monitor.rcMonitor.left + static_cast<int>(std::lround(offset.x())),
               monitor.rcMonitor.top + static_cast<int>(std::lround(offset.y())), 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
