/*
 * Opens a dialog window-modal without waiting, so box must outlive the call.
 */
#include <QDialog>

#include "views/modal_box.h"

void ShowUntilClosed(QDialog& box) {
  box.open();
}
