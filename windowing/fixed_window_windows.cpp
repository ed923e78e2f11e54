#include "windowing/fixed_window_windows.h"

#include <windows.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

std::unique_ptr<FixedWindow> FixWindow(QWidget& window, QPoint place, QSize size) {
  return std::make_unique<WindowsFixedWindow>(window, place, size);
}

WindowsFixedWindow::WindowsFixedWindow(QWidget& window, QPoint place, QSize size)
    : FixedWindow(window, place, size) {
  OfferMaximizing(false);
}

void WindowsFixedWindow::BeforeShow() {
  // The native window exists from here on, at its place, so that it opens there. Made now, it
  // does not take Qt::WA_ShowWithoutActivating, which a minimised start sets later; that is as
  // it must be: Qt would show such a window restored without activating it, instead of
  // minimised.
  window_.winId();
  PutInPlace();
}

void WindowsFixedWindow::OfferMaximizing(bool on) {
  SetFlags(window_.windowFlags()
               .setFlag(Qt::MSWindowsFixedSizeDialogHint, !on)
               .setFlag(Qt::WindowMaximizeButtonHint, on));
}

void WindowsFixedWindow::PutInPlace() {
  const auto hwnd = reinterpret_cast<HWND>(window_.winId());
  // The screen that holds the place. Qt keeps a screen's corner in the screen's own pixels and
  // scales what lies beyond it by the screen's ratio.
  const QScreen* screen = QGuiApplication::screenAt(place_);
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  const QPoint corner = screen->geometry().topLeft();
  const qreal ratio = screen->devicePixelRatio();
  const QPointF place = QPointF(corner) + QPointF(place_ - corner) * ratio;
  // Moved first, so that a window coming from a screen of another ratio has this one's frame
  // before it is measured.
  SetWindowPos(hwnd, nullptr, qRound(place.x()), qRound(place.y()), 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  // The frame as Windows has it now, unseen borders included: a change of frame leaves the
  // window's rectangle as it was and changes the client area within it.
  RECT frame;
  RECT client;
  if (GetWindowRect(hwnd, &frame) && GetClientRect(hwnd, &client)) {
    const QSize size = (QSizeF(size_) * ratio).toSize();
    SetWindowPos(hwnd, nullptr, 0, 0, size.width() + (frame.right - frame.left) - client.right,
                 size.height() + (frame.bottom - frame.top) - client.bottom,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // The native window (QWindow) follows Windows at once, the widget only once Qt next handles its
  // events; until then Qt puts the window back where the widget last stood whenever it compares
  // the two, as it does when it shows a window. Told now, the widget stands where the window is.
  window_.setGeometry(window_.windowHandle()->geometry());
}
