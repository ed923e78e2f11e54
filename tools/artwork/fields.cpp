#include "tools/artwork/fields.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QRadialGradient>

#include "tools/artwork/glow.h"

namespace {

const QColor kNumeralGrey(102, 102, 102);
const QColor kDarkGreenRing(0, 100, 0);
const QColor kBrightGreen(0, 255, 0);
constexpr QPointF kCentre(kFieldSize / 2.0, kFieldSize / 2.0);
constexpr double kRingRadius = 14.75;

// Bold numerals, hinted to the pixel grid so that stems stay one solid colour.
QFont NumeralFont() {
  QFont font("DejaVu Sans");
  font.setBold(true);
  font.setPixelSize(15);
  font.setHintingPreference(QFont::PreferFullHinting);
  font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}

// The baseline origin that puts the numeral's ink in the middle of the field, on whole pixels.
QPoint NumeralOrigin(const QString& text) {
  const QRect ink = QFontMetrics(NumeralFont()).tightBoundingRect(text);
  const int x = (kFieldSize - ink.width()) / 2 - ink.left();
  const int y = (kFieldSize - ink.height()) / 2 - ink.top();
  return {x, y};
}

void DrawNumeral(QImage& picture, int number, QColor color) {
  const QString text = QString::number(number);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setFont(NumeralFont());
  painter.setPen(color);
  painter.drawText(NumeralOrigin(text), text);
}

QImage BlackField() {
  QImage picture(kFieldSize, kFieldSize, QImage::Format_RGB32);
  picture.fill(Qt::black);
  return picture;
}

void DrawRing(QImage& picture, QColor color, double width) {
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(color, width));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(kCentre, kRingRadius, kRingRadius);
}

}  // namespace

QImage DrawField(int number) {
  QImage picture = BlackField();
  DrawRing(picture, kDarkGreenRing, 1.5);
  DrawNumeral(picture, number, kNumeralGrey);
  return picture;
}

QImage DrawLitField(int number) {
  QImage picture = BlackField();
  {
    // The disc: a dim green that brightens towards the middle.
    QRadialGradient light(kCentre, kRingRadius);
    light.setColorAt(0.0, QColor(0, 96, 0));
    light.setColorAt(0.6, QColor(0, 48, 0));
    light.setColorAt(1.0, QColor(0, 24, 0));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(light);
    painter.drawEllipse(kCentre, kRingRadius, kRingRadius);
  }

  // The halo: the numeral's own shape, blurred, so the glow hugs the digits.
  QImage shape(kFieldSize, kFieldSize, QImage::Format_Grayscale8);
  shape.fill(Qt::black);
  DrawNumeral(shape, number, Qt::white);
  AddGlow(picture, BlurMask(shape, 2), kBrightGreen, 0.7);

  DrawRing(picture, kBrightGreen, 2.0);
  DrawNumeral(picture, number, kBrightGreen);
  return picture;
}
