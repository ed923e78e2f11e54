#pragma once

#include <qnamespace.h>
#include <QPoint>
#include <QSize>
#include <memory>

#include "windowing/start_state.h"

class QWidget;

// Keeps a top-level window at a fixed client size with its frame's top-left corner at a given
// place, and opens it in the start state the launcher asked for. A maximised start is the one
// way to a larger window: the window is fixed again once it is first restored.
//
// Each windowing system gets there its own way: on X11 (fixed_window_x11.cpp) the window asks
// the window manager and puts right what a window manager grants anyway; on Windows
// (fixed_window_windows.cpp) the window's frame allows no resizing in the first place.
class FixedWindow {
 public:
  virtual ~FixedWindow() = default;

  // Shows the window in state. Minimised shows it iconified without activating it.
  void ShowIn(StartState state);

 protected:
  explicit FixedWindow(QWidget& window) : window_(window) {}

  // Offers maximising, and with it a larger window, or takes the offer back.
  virtual void OfferMaximizing(bool on) = 0;
  // Readies the window for its first showing.
  virtual void BeforeShow() {}
  // Sets the window's flags, shown or not.
  void SetFlags(Qt::WindowFlags flags);

  QWidget& window_;
  // Whether the window opened maximised and has not been restored since.
  bool maximizedStart_ = false;
};

// Fixes window (a top-level widget, not yet shown, that outlives the result) at client size
// size with its frame's top-left corner at place, in Qt's device-independent pixels (the
// screen's own pixels at a ratio of 1).
std::unique_ptr<FixedWindow> FixWindow(QWidget& window, QPoint place, QSize size);
