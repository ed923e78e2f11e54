#pragma once

#include <QPoint>
#include <QSize>

#include "windowing/fixed_window.h"

// The window on a web page. The page's canvas is the screen, and it has the size of the client
// area: the window stands at the canvas's corner without a frame, so that the canvas shows the
// client area and nothing beyond it, as a desktop shows the window at its designed size. The
// page has no window manager to place it elsewhere, to resize it or to maximise it, and no
// other window to stay above; a start state other than normal does not arise, as the page
// passes the program no arguments.
class PageFixedWindow final : public FixedWindow {
 public:
  // See FixWindow. place is the desktop's and has no meaning on the page.
  PageFixedWindow(QWidget& window, QPoint place, QSize size);

 protected:
  void OfferMaximizing(bool) override {}
  void PutInPlace() override;
  void BeforeShow() override;
};
