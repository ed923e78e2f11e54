#include "windowing/fixed_window_x11.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace {

// How long a change of size or state must have stood still before it is corrected, in ms: long
// enough that the steps of one change (a maximise and its resize, the moves of a drag) make one
// correction.
constexpr int kSettleMs = 300;

}  // namespace

std::unique_ptr<FixedWindow> FixWindow(QWidget& window, QPoint place, QSize size) {
  return std::make_unique<X11FixedWindow>(window, place, size);
}

X11FixedWindow::X11FixedWindow(QWidget& window, QPoint place, QSize size)
    : FixedWindow(window), size_(size), designedPlace_(place), place_(place) {
  window_.move(place);
  window_.setFixedSize(size);
  settle_.setSingleShot(true);
  settle_.setInterval(kSettleMs);
  connect(&settle_, &QTimer::timeout, this, &X11FixedWindow::Correct);
  window_.installEventFilter(this);
}

bool X11FixedWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &window_) return false;
  switch (event->type()) {
    case QEvent::WindowStateChange:
      WindowStateChanged();
      break;
    case QEvent::Resize:
      if (maximizedStart_ && window_.width() > size_.width()) enlarged_ = true;
      // Reaching its size ends a correction: a later change is corrected anew.
      if (window_.size() == size_) corrected_ = QRect();
      if (Fixed() && window_.size() != size_) settle_.start();
      break;
    case QEvent::Move:
      // A fixed window at its size that moves, by the user or the window manager, stands there
      // from now on; the moves that belong to a change or a correction do not count.
      if (Fixed() && window_.size() == size_ && !settle_.isActive() && placeChecks_ <= 0 &&
          window_.windowState() == Qt::WindowNoState) {
        place_ = window_.frameGeometry().topLeft();
      }
      break;
    default:
      break;
  }
  return false;
}

bool X11FixedWindow::Fixed() const {
  return !maximizedStart_;
}

void X11FixedWindow::WindowStateChanged() {
  const Qt::WindowStates state = window_.windowState();
  if (maximizedStart_) {
    // The window manager restored the window that opened maximised. Some (mutter) report the
    // window's state without the maximised one when they first map it, and maximise it after.
    if (state == Qt::WindowNoState && enlarged_) Fix();
    return;
  }
  if (state & Qt::WindowMaximized) settle_.start();
}

void X11FixedWindow::Fix() {
  maximizedStart_ = false;
  // With the minimum and the maximum size equal, the window manager offers neither maximising
  // nor resizing. It may restore the window elsewhere, since the window was never shown at its
  // place.
  window_.setFixedSize(size_);
  OfferMaximizing(false);
  place_ = designedPlace_;
  placeChecks_ = kPlaceChecks;
  Place();
}

void X11FixedWindow::OfferMaximizing(bool on) {
  // Without a maximum size and with the maximise function offered (window managers such as xfwm4
  // obey the Motif hints that carry it) the window manager can enlarge the window.
  SetFlags(window_.windowFlags().setFlag(Qt::WindowMaximizeButtonHint, on));
}

void X11FixedWindow::Correct() {
  if (!Fixed()) return;
  const QRect frame = window_.frameGeometry();
  const bool enlarged = (window_.windowState() & Qt::WindowMaximized) != 0;
  if (!enlarged && window_.size() == size_ && frame.topLeft() == place_) {
    corrected_ = QRect();
    return;
  }
  if (frame == corrected_) return;
  corrected_ = frame;
  if (enlarged) {
    // Leaving the maximised state resizes the window, which is then corrected as a change of
    // its own.
    window_.setWindowState(window_.windowState() & ~Qt::WindowMaximized);
    return;
  }
  window_.resize(size_);
  placeChecks_ = kPlaceChecks;
  Place();
}

void X11FixedWindow::Place() {
  if (placeChecks_-- <= 0 || window_.windowState() != Qt::WindowNoState) return;
  // Asked for by the frame's position, the window manager places the frame itself, whatever
  // its extents are at the time (a restore changes them, and they reach the program late).
  QWindow* handle = window_.windowHandle();
  if (handle->framePosition() != place_) handle->setFramePosition(place_);
  QTimer::singleShot(100, this, &X11FixedWindow::Place);
}
