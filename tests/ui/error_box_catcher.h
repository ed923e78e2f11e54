#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

// Watches for the error box while a test drives the code that opens it, notes what the box
// showed and presses its OK button, so that the box's own event loop returns.
class ErrorBoxCatcher {
 public:
  ErrorBoxCatcher() {
    QObject::connect(&poll_, &QTimer::timeout, [this] { CloseBox(); });
    poll_.start(5);
  }

  struct Box {
    QString title;
    QString text;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    // The window that owns the box, if any; whether the box asks to stay on top of every
    // window; its width as shown.
    QWidget* owner;
    bool onTop;
    int width;
  };
  // The boxes seen so far, in the order they opened.
  const QList<Box>& Boxes() const { return boxes_; }

 private:
  void CloseBox() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    boxes_.append({box->windowTitle(), box->text(), box->icon(), box->standardButtons(),
                   box->parentWidget(), box->windowFlags().testFlag(Qt::WindowStaysOnTopHint),
                   box->width()});
    box->button(QMessageBox::Ok)->click();
  }

  QTimer poll_;
  QList<Box> boxes_;
};
