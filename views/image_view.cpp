#include "views/image_view.h"

#include <QMetaObject>
#include <QMouseEvent>
#include <QPainter>
#include <exception>
#include <utility>

#include "views/error_box.h"

ImageView::ImageView(Picture picture, QWidget* parent)
    : QWidget(parent), picture_(std::move(picture)) {}

void ImageView::paintEvent(QPaintEvent*) {
  if (!picture_) return;
  QPainter painter(this);
  // Only a picture drawn for another ratio is resampled; at its own ratio it is copied as it is.
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  try {
    painter.drawImage(0, 0, picture_(devicePixelRatioF()));
  } catch (...) {
    // A picture that cannot be decoded is reported once, after the paint, and not drawn
    // again: a box opened in the middle of painting would paint over itself.
    picture_ = nullptr;
    QMetaObject::invokeMethod(
        this, [error = std::current_exception()] { ShowErrorBox(error); }, Qt::QueuedConnection);
  }
}

void ImageView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) pressed_ = true;
  event->accept();
}

void ImageView::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (event->button() != Qt::LeftButton) return;
  const bool click = pressed_ && rect().contains(event->position().toPoint());
  pressed_ = false;
  if (click && OnClick) RunHandler(OnClick);
}

void ImageView::mouseDoubleClickEvent(QMouseEvent* event) {
  // QWidget's default treats a double click as another press, which would click twice.
  event->accept();
}

void ImageView::hideEvent(QHideEvent* event) {
  pressed_ = false;
  QWidget::hideEvent(event);
}
