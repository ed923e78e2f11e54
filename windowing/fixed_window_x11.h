#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QTimer>

#include "windowing/fixed_window.h"

// A fixed window on X11, whatever the window manager does.
//
// The fixed size is asked of the window manager through equal minimum and maximum sizes and a
// title bar without a maximise button. Some window managers let the user or other programs
// resize or maximise the window anyway; the window then goes back to its size and to where it
// stood, once per change: a change is corrected when no further one has followed for a moment,
// and a correction the window manager refuses is not repeated.
//
// A maximised start is the one way to a larger window: the maximum size is lifted and the
// maximise function offered until the window is first restored, after which it is fixed again
// and put back at its place.
class X11FixedWindow final : public FixedWindow {
 public:
  // See FixWindow.
  X11FixedWindow(QWidget& window, QPoint place, QSize size);

 protected:
  // Sets the window's flags, and with them the functions and buttons the window manager is
  // asked to offer.
  void OfferMaximizing(bool on) override;
  void PutInPlace() override;
  void FixedWindowEvent(const QEvent& event) override;

 private:
  // Puts a resized or maximised fixed window back, unless that was tried already from the same
  // geometry.
  void Correct();
  // Moves the frame's top-left corner to standsAt_, checking it again for a while.
  void Place();
  // Moves the frame's top-left corner to standsAt_, as often as placeChecks_ allows.
  void CheckPlace();

  // Where the frame's top-left corner belongs: place_ until the window manager or the user
  // moves the fixed window elsewhere.
  QPoint standsAt_;
  // Waits for a change of size or state to end before it is corrected.
  QTimer settle_;
  // The frame geometry last corrected; the same geometry again means the window manager
  // refused the correction.
  QRect corrected_;
  // Checks left of the window's place. The frame's extents change with a restore and reach the
  // program some time after it, and the window manager may move the window as it resizes it,
  // so the place is checked every 100 ms for two seconds.
  static constexpr int kPlaceChecks = 20;
  int placeChecks_ = 0;
  // The checks end as soon as the frame stands at standsAt_ with its extents known.
  bool untilInPlace_ = false;
};
