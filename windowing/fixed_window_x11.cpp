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
    : FixedWindow(window, place, size), standsAt_(place) {
  settle_.setSingleShot(true);
  settle_.setInterval(kSettleMs);
  connect(&settle_, &QTimer::timeout, this, &X11FixedWindow::Correct);
}

void X11FixedWindow::FixedWindowEvent(const QEvent& event) {
  switch (event.type()) {
    case QEvent::Show:
      // The window manager may map the window before the program learns its frame's extents,
      // and a loaded one (mutter) now and then puts the client area rather than the frame at
      // the place asked for. The place is checked while the window comes up, and the frame put
      // back there; until then a move is not the user's. The checks end once the frame is
      // known to stand there, so that a window left alone sleeps.
      Place();
      untilInPlace_ = true;
      break;
    case QEvent::WindowStateChange:
      if (window_.windowState() & Qt::WindowMaximized) settle_.start();
      break;
    case QEvent::Resize:
      // Reaching its size ends a correction: a later change is corrected anew.
      if (window_.size() == size_) {
        corrected_ = QRect();
      } else {
        settle_.start();
      }
      break;
    case QEvent::Move:
      // A fixed window at its size that moves, by the user or the window manager, stands there
      // from now on; the moves that belong to a change or a correction do not count.
      if (window_.size() == size_ && !settle_.isActive() && placeChecks_ <= 0 &&
          window_.windowState() == Qt::WindowNoState) {
        standsAt_ = window_.frameGeometry().topLeft();
      }
      break;
    default:
      break;
  }
}

void X11FixedWindow::OfferMaximizing(bool on) {
  // Without a maximum size and with the maximise function offered (window managers such as xfwm4
  // obey the Motif hints that carry it) the window manager can enlarge the window.
  SetFlags(window_.windowFlags().setFlag(Qt::WindowMaximizeButtonHint, on));
}

void X11FixedWindow::PutInPlace() {
  standsAt_ = place_;
  Place();
}

void X11FixedWindow::Correct() {
  if (!Fixed()) return;
  const QRect frame = window_.frameGeometry();
  const bool enlarged = (window_.windowState() & Qt::WindowMaximized) != 0;
  if (!enlarged && window_.size() == size_ && frame.topLeft() == standsAt_) {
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
  Place();
}

void X11FixedWindow::Place() {
  placeChecks_ = kPlaceChecks;
  untilInPlace_ = false;
  CheckPlace();
}

void X11FixedWindow::CheckPlace() {
  if (placeChecks_-- <= 0 || window_.windowState() != Qt::WindowNoState) return;
  // Asked for by the frame's position, the window manager places the frame itself, whatever
  // its extents are at the time (a restore changes them, and they reach the program late).
  QWindow* handle = window_.windowHandle();
  if (untilInPlace_ && !handle->frameMargins().isNull() && handle->framePosition() == standsAt_) {
    placeChecks_ = 0;
    return;
  }
  if (handle->framePosition() != standsAt_) handle->setFramePosition(standsAt_);
  QTimer::singleShot(100, this, &X11FixedWindow::CheckPlace);
}
