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
// Lengths at scale 1, in pixels.
constexpr double kRingRadius = 14.75;
constexpr int kNumeralPixelSize = 15;

QPointF Centre(int scale) {
  return {kFieldSize * scale / 2.0, kFieldSize * scale / 2.0};
}

// Bold numerals, hinted to the pixel grid so that stems stay one solid colour.
QFont NumeralFont(int scale) {
  QFont font("DejaVu Sans");
  font.setBold(true);
  font.setPixelSize(kNumeralPixelSize * scale);
  font.setHintingPreference(QFont::PreferFullHinting);
  font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}

// The baseline origin that puts the numeral's ink in the middle of the field, on whole pixels.
QPoint NumeralOrigin(const QString& text, int scale) {
  const int size = kFieldSize * scale;
  const QRect ink = QFontMetrics(NumeralFont(scale)).tightBoundingRect(text);
  const int x = (size - ink.width()) / 2 - ink.left();
  const int y = (size - ink.height()) / 2 - ink.top();
  return {x, y};
}

void DrawNumeral(QImage& picture, int number, QColor color, int scale) {
  const QString text = QString::number(number);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setFont(NumeralFont(scale));
  painter.setPen(color);
  painter.drawText(NumeralOrigin(text, scale), text);
}

QImage BlackField(int scale) {
  QImage picture(kFieldSize * scale, kFieldSize * scale, QImage::Format_RGB32);
  picture.fill(Qt::black);
  return picture;
}

// width is the ring's line width at scale 1.
void DrawRing(QImage& picture, QColor color, double width, int scale) {
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(color, width * scale));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(Centre(scale), kRingRadius * scale, kRingRadius * scale);
}

}  // namespace

QImage DrawField(int number, int scale) {
  QImage picture = BlackField(scale);
  DrawRing(picture, kDarkGreenRing, 1.5, scale);
  DrawNumeral(picture, number, kNumeralGrey, scale);
  return picture;
}

QImage DrawLitField(int number, int scale) {
  QImage picture = BlackField(scale);
  {
    // The disc: a dim green that brightens towards the middle.
    QRadialGradient light(Centre(scale), kRingRadius * scale);
    light.setColorAt(0.0, QColor(0, 96, 0));
    light.setColorAt(0.6, QColor(0, 48, 0));
    light.setColorAt(1.0, QColor(0, 24, 0));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(light);
    painter.drawEllipse(Centre(scale), kRingRadius * scale, kRingRadius * scale);
  }

  // The halo: the numeral's own shape, blurred, so the glow hugs the digits.
  QImage shape(picture.size(), QImage::Format_Grayscale8);
  shape.fill(Qt::black);
  DrawNumeral(shape, number, Qt::white, scale);
  AddGlow(picture, BlurMask(shape, 2 * scale), kBrightGreen, 0.7);

  DrawRing(picture, kBrightGreen, 2.0, scale);
  DrawNumeral(picture, number, kBrightGreen, scale);
  return picture;
}
