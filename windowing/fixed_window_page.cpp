#include "windowing/fixed_window_page.h"

#include <QWidget>

std::unique_ptr<FixedWindow> FixWindow(QWidget& window, QPoint place, QSize size) {
  return std::make_unique<PageFixedWindow>(window, place, size);
}

PageFixedWindow::PageFixedWindow(QWidget& window, QPoint place, QSize size)
    : FixedWindow(window, place, size) {}

void PageFixedWindow::BeforeShow() {
  // Without a frame the browser's Qt draws no title bar of its own inside the canvas.
  SetFlags(window_.windowFlags() | Qt::FramelessWindowHint);
  PutInPlace();
}

void PageFixedWindow::PutInPlace() {
  window_.move(0, 0);
}
