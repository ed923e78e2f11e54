#include "tools/artwork/banner.h"

#include <QFont>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QtMath>

#include "tools/artwork/glow.h"

namespace {

constexpr int kWidth = 424;
constexpr int kHeight = 41;
constexpr int kTitleLeft = 10;
constexpr int kTitleBaseline = 28;
const QColor kBrightGreen(0, 255, 0);
const QColor kGreen(0, 200, 0);

QFont TitleFont() {
  QFont font("DejaVu Sans");
  font.setBold(true);
  font.setPixelSize(24);
  font.setLetterSpacing(QFont::AbsoluteSpacing, 2);
  font.setHintingPreference(QFont::PreferFullHinting);
  return font;
}

QFont NoteFont() {
  QFont font("DejaVu Sans");
  font.setPixelSize(10);
  font.setHintingPreference(QFont::PreferFullHinting);
  return font;
}

// Strokes at 60 degrees, invisible at the left and faint grey at the right edge.
void DrawStrokes(QPainter& painter) {
  QLinearGradient fade(kWidth * 0.4, 0, kWidth, 0);
  fade.setColorAt(0.0, QColor(48, 48, 48, 0));
  fade.setColorAt(1.0, QColor(48, 48, 48, 255));
  painter.setPen(QPen(QBrush(fade), 1.0));
  const double run = kHeight / qTan(qDegreesToRadians(60.0));
  for (double x = kWidth * 0.4; x < kWidth + run; x += 7) {
    painter.drawLine(QPointF(x, kHeight), QPointF(x - run, 0));
  }
}

// A roulette wheel seen from above: a rim, eight spokes and a hub, centred on centre.
void DrawEmblem(QPainter& painter, QPointF centre, double radius, QColor color) {
  painter.setPen(QPen(color, 1.5));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(centre, radius, radius);
  painter.drawEllipse(centre, radius * 0.55, radius * 0.55);
  for (int spoke = 0; spoke < 8; ++spoke) {
    const double angle = qDegreesToRadians(45.0 * spoke);
    const QPointF direction(qCos(angle), qSin(angle));
    painter.drawLine(centre + direction * radius * 0.55, centre + direction * radius);
  }
  painter.setBrush(color);
  painter.drawEllipse(centre, radius * 0.2, radius * 0.2);
}

// Everything green that glows: the title and the emblem. Returns the right end of the emblem.
int DrawTitle(QPainter& painter, QColor color) {
  const QString title = QStringLiteral("ZENTAVO");
  painter.setFont(TitleFont());
  painter.setPen(color);
  painter.drawText(kTitleLeft, kTitleBaseline, title);
  const int titleRight = kTitleLeft + QFontMetrics(TitleFont()).horizontalAdvance(title);
  const double radius = 9;
  DrawEmblem(painter, QPointF(titleRight + 6 + radius, kTitleBaseline - 9), radius, color);
  return titleRight + 6 + 2 * static_cast<int>(radius);
}

void DrawNotes(QPainter& painter) {
  painter.setFont(NoteFont());
  painter.setPen(kGreen);
  const QRect area(kWidth - 160, 6, 154, kHeight - 12);
  painter.drawText(area, Qt::AlignRight | Qt::AlignTop, QStringLiteral("roulette predictor"));
  painter.drawText(area, Qt::AlignRight | Qt::AlignBottom, QStringLiteral("version 1.5"));
}

}  // namespace

QImage DrawBanner() {
  QImage picture(kWidth, kHeight, QImage::Format_RGB32);
  picture.fill(Qt::black);

  QImage shape(kWidth, kHeight, QImage::Format_Grayscale8);
  shape.fill(Qt::black);
  {
    QPainter painter(&shape);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawTitle(painter, Qt::white);
  }

  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  DrawStrokes(painter);
  painter.end();
  AddGlow(picture, BlurMask(shape, 3), kBrightGreen, 0.8);

  painter.begin(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  const int titleRight = DrawTitle(painter, kBrightGreen);

  // The rule under the title, fading out to the right.
  QLinearGradient fade(kTitleLeft, 0, titleRight + 40, 0);
  fade.setColorAt(0.0, kGreen);
  fade.setColorAt(1.0, QColor(0, 200, 0, 0));
  painter.setPen(QPen(QBrush(fade), 1.0));
  painter.drawLine(QPointF(kTitleLeft, 34.5), QPointF(titleRight + 40, 34.5));

  DrawNotes(painter);
  return picture;
}
