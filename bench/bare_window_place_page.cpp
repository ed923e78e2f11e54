/*
 * Removes the frame, then moves; call it before show, since changing a flag hides a window.
 */
#include <QWidget>

#include "bench/bare_window_place.h"

void PlaceBareWindow(QWidget& window) {
  window.setWindowFlag(Qt::FramelessWindowHint);
  window.move(0, 0);
}
