#pragma once

#include <QObject>
#include <QPoint>
#include <QSize>

#include "ui/fixed_window.h"

// A fixed window on Windows. Windows keeps a window at its size when its frame has no resizing
// border and its title bar no maximise box (Qt::MSWindowsFixedSizeDialogHint), and equal minimum
// and maximum sizes hold it there; a window stays where the program put it: nothing needs
// putting right.
//
// A maximised start lifts the maximum size and gives the window a resizing frame with a maximise
// box until it is first restored; it is then fixed again and put back at its place.
class WindowsFixedWindow final : public QObject, public FixedWindow {
 public:
  // See FixWindow.
  WindowsFixedWindow(QWidget& window, QPoint place, QSize size);

  void ShowIn(StartState state) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Gives the window a frame without a resizing border and a title bar without a maximise box,
  // or with both while it may be larger than its size (Qt offers no maximise box in a fixed
  // frame). Sets the window's flags without hiding the window as QWidget::setWindowFlags does.
  void SetFixedFrame(bool fixed);

  QWidget& window_;
  const QPoint place_;
  const QSize size_;
  // Whether the window opened maximised and has not been restored since.
  bool maximizedStart_ = false;
};
