#include "ui/fixed_window_windows.h"

#include <windows.h>

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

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
  // The frame as Windows has it now, unseen borders included: a change of frame leaves the
  // window's rectangle as it was and changes the client area within it.
  RECT frame;
  RECT client;
  POINT corner{0, 0};
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (!GetWindowRect(hwnd, &frame) || !GetClientRect(hwnd, &client) ||
      !ClientToScreen(hwnd, &corner) ||
      !GetMonitorInfoW(MonitorFromWindow(hwnd, MONITOR_DEFAULTTOPRIMARY), &monitor)) {
    return;
  }
  const QScreen* screen = window_.screen();
  const qreal ratio = screen->devicePixelRatio();
  // The place and the size in the screen's own pixels, from its corner.
  const QPointF place = QPointF(place_ - screen->geometry().topLeft()) * ratio;
  const QSize size = (QSizeF(size_) * ratio).toSize();
  SetWindowPos(hwnd, nullptr, monitor.rcMonitor.left + qRound(place.x()),
               monitor.rcMonitor.top + qRound(place.y()),
               size.width() + (frame.right - frame.left) - client.right,
               size.height() + (frame.bottom - frame.top) - client.bottom,
               SWP_NOZORDER | SWP_NOACTIVATE);
  // Qt hears of the move only once its events are next handled, and would meanwhile put the
  // window back where it last knew it, as it does when it shows a window; told the client
  // area's new place now, it leaves the window there.
  const QPointF border(corner.x - frame.left, corner.y - frame.top);
  window_.setGeometry(QRect(place_ + (border / ratio).toPoint(), size_));
}
