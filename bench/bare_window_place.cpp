/*
 * Moves the window to the form's place, leaving its flags alone.
 */
#include "bench/bare_window_place.h"

#include <QWidget>

#include "form/form_description.h"

void PlaceBareWindow(QWidget& window) {
  window.move(kFormPosition);
}
