/*
 * Draws a caption in a widget kept to the caption's size. A view built from a TLabel holds that
 * label's OnChange slot until it is destroyed, so the label must outlive it; with a fixed caption
 * label_ stays null. New captions arrive through SetCaption and new fonts through changeEvent, and
 * both measure the text again.
 */
#include "views/label_view.h"

#include <QAccessible>
#include <QEvent>
#include <QPainter>

#include "views/qcolor.h"

LabelView::LabelView(TLabel& label, TColor background, QWidget* parent)
    : LabelView(QString::fromStdString(label.Caption()), background, parent) {
  label_ = &label;
  label_->OnChange = [this] { SetCaption(QString::fromStdString(label_->Caption())); };
}

LabelView::LabelView(const QString& caption, TColor background, QWidget* parent)
    : QWidget(parent), caption_(caption), background_(background) {
  FitCaption();
}

LabelView::~LabelView() {
  if (label_) label_->OnChange = nullptr;
}

void LabelView::SetFontColor(TColor color) {
  fontColor_ = color;
  update();
}

void LabelView::SetCaption(const QString& caption) {
  caption_ = caption;
  FitCaption();
  // A new caption of the same size causes no resize, so the repaint is requested explicitly.
  update();
  // A screen reader knows a label by its caption.
  if (QAccessible::isActive()) {
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
  }
}

// The caption's width and the font's line height.
void LabelView::FitCaption() {
  const QFontMetrics metrics(font());
  resize(metrics.horizontalAdvance(caption_), metrics.height());
}

void LabelView::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) FitCaption();
  QWidget::changeEvent(event);
}

void LabelView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), ToQColor(background_));
  painter.setPen(fontColor_ ? ToQColor(*fontColor_) : palette().color(QPalette::WindowText));
  painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop, caption_);
}
