#include "views/button_view.h"

#include <QKeyEvent>

#include "views/error_box.h"

ButtonView::ButtonView(TButton& button, QWidget* parent)
    : QPushButton(QString::fromStdString(button.Caption()), parent) {
  connect(this, &QPushButton::clicked, [&button] { RunHandler([&] { button.Click(); }); });
}

void ButtonView::keyPressEvent(QKeyEvent* event) {
  // QPushButton clicks on Return only as a dialog's default button; a focused push button of
  // this platform clicks on it anywhere.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    click();
    return;
  }
  QPushButton::keyPressEvent(event);
}
