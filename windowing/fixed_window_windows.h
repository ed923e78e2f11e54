#pragma once

#include <QPoint>
#include <QSize>

#include "windowing/fixed_window.h"

// A fixed window on Windows. Windows keeps a window at its size when its frame has no resizing
// border and its title bar no maximise box (Qt::MSWindowsFixedSizeDialogHint), and equal minimum
// and maximum sizes hold it there; a window stays where the program put it: nothing needs
// putting right.
//
// The place is where Windows has the window itself, frame included (its window rectangle), as
// Windows programs place their windows. Qt would put the visible part of the frame there
// instead, leaving out the borders that Windows 10 and later keep around a frame unseen, so the
// rectangle of a window placed through Qt starts a few pixels left of that place.
//
// A maximised start lifts the maximum size and gives the window a resizing frame with a maximise
// box until it is first restored; it is then fixed again and put back at its place.
class WindowsFixedWindow final : public FixedWindow {
 public:
  // See FixWindow.
  WindowsFixedWindow(QWidget& window, QPoint place, QSize size);

 protected:
  // Gives the window a frame with a resizing border and a title bar with a maximise box while it
  // may be larger than its size (Qt offers no maximise box in a fixed frame), or a fixed frame
  // without either.
  void OfferMaximizing(bool on) override;
  // Puts the window's rectangle, frame included, at its place.
  void PutInPlace() override;
  // Creates the native window and puts it at its place.
  void BeforeShow() override;
};
