#pragma once

#include <qnamespace.h>
#include <QObject>
#include <QPoint>
#include <QSize>
#include <memory>

#include "windowing/start_state.h"

class QEvent;
class QWidget;

// Keeps a top-level window at a fixed client size with its frame's top-left corner at a given
// place, and opens it in the start state the launcher asked for. A maximised start is the one
// way to a larger window: the window is fixed again, at its size and place, once it is first
// restored.
//
// Each windowing system gets there its own way: on X11 (fixed_window_x11.cpp) the window asks
// the window manager and puts right what a window manager grants anyway; on Windows
// (fixed_window_windows.cpp) the window's frame allows no resizing in the first place; on a web
// page (fixed_window_page.cpp) the canvas is the screen and holds the client area alone.
class FixedWindow : public QObject {
 public:
  // Shows the window in state. Minimised shows it iconified without activating it.
  void ShowIn(StartState state);

 protected:
  // Puts window at place with its client area at size, and follows its events.
  FixedWindow(QWidget& window, QPoint place, QSize size);

  // Offers maximising, and with it a larger window, or takes the offer back.
  virtual void OfferMaximizing(bool on) = 0;
  // Puts the window's frame back at place_ after the restore that ends a maximised start: the
  // window was never shown there, and may be restored elsewhere.
  virtual void PutInPlace() = 0;
  // Readies the window for its first showing.
  virtual void BeforeShow() {}
  // An event of the window while it is fixed: none reaches here during a maximised start.
  virtual void FixedWindowEvent(const QEvent&) {}

  // Sets the window's flags, shown or not.
  void SetFlags(Qt::WindowFlags flags);
  // Whether the window is held at its size: always but between a maximised start and the
  // restore that ends it.
  bool Fixed() const { return !maximizedStart_; }

  QWidget& window_;
  // Where the frame's top-left corner belongs at start and after the restore that ends a
  // maximised start, and the client area's size.
  const QPoint place_;
  const QSize size_;

 private:
  bool eventFilter(QObject* watched, QEvent* event) final;
  // Fixes the window at its size and place again after the restore that ends a maximised
  // start.
  void Fix();

  // Whether the window opened maximised and has not been restored since.
  bool maximizedStart_ = false;
  // Whether the window has been larger than its size since its maximised start.
  bool enlarged_ = false;
};

// Fixes window (a top-level widget, not yet shown, that outlives the result) at client size
// size with its frame's top-left corner at place, in Qt's device-independent pixels (the
// screen's own pixels at a ratio of 1).
std::unique_ptr<FixedWindow> FixWindow(QWidget& window, QPoint place, QSize size);
