/*
 * Paints the title banner as an image, drawing at the requested scale so that text and lines are
 * not stretched from a smaller picture. DrawBanner works from back to front: strokes on black,
 * then the glow, then the sharp title with its emblem, the rule and the notes. DrawTitle runs
 * twice with the same geometry, first in white on a grey image that is blurred into the glow's
 * mask, then in green on the picture, so the glow lies exactly behind the letters.
 */
#include "tools/artwork/banner.h"

#include <QFont>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QtMath>

#include "tools/artwork/glow.h"

namespace {

// Lengths at scale 1, in pixels.
constexpr int kWidth = 424;
constexpr int kHeight = 41;
constexpr int kTitleLeft = 10;
constexpr int kTitleBaseline = 28;
const QColor kBrightGreen(0, 255, 0);
const QColor kGreen(0, 200, 0);

QFont TitleFont(int scale) {
  QFont font("DejaVu Sans");
  font.setBold(true);
  // Sized in pixels, not points, so the screen's resolution does not change how the title fits the
  // banner.
  font.setPixelSize(24 * scale);
  font.setLetterSpacing(QFont::AbsoluteSpacing, 2 * scale);
  font.setHintingPreference(QFont::PreferFullHinting);
  return font;
}

QFont NoteFont(int scale) {
  QFont font("DejaVu Sans");
  font.setPixelSize(10 * scale);
  font.setHintingPreference(QFont::PreferFullHinting);
  return font;
}

// Strokes at 60 degrees, invisible at the left and faint grey at the right edge.
void DrawStrokes(QPainter& painter, int scale) {
  const int width = kWidth * scale;
  const int height = kHeight * scale;
  QLinearGradient fade(width * 0.4, 0, width, 0);
  fade.setColorAt(0.0, QColor(48, 48, 48, 0));
  fade.setColorAt(1.0, QColor(48, 48, 48, 255));
  painter.setPen(QPen(QBrush(fade), 1.0 * scale));
  // How far a stroke shifts sideways over the full height: at scale 1, 41 / tan 60° is about 23.7
  // pixels.
  const double run = height / qTan(qDegreesToRadians(60.0));
  // Runs past the right edge by one run, because a stroke's top end lies that far left of its
  // bottom; stopping at width would leave the upper right corner bare.
  for (double x = width * 0.4; x < width + run; x += 7 * scale) {
    painter.drawLine(QPointF(x, height), QPointF(x - run, 0));
  }
}

// A roulette wheel seen from above: a rim, eight spokes and a hub, centred on centre.
void DrawEmblem(QPainter& painter, QPointF centre, double radius, QColor color, int scale) {
  painter.setPen(QPen(color, 1.5 * scale));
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
int DrawTitle(QPainter& painter, QColor color, int scale) {
  const QString title = QStringLiteral("ZENTAVO");
  const int left = kTitleLeft * scale;
  const int baseline = kTitleBaseline * scale;
  painter.setFont(TitleFont(scale));
  painter.setPen(color);
  painter.drawText(left, baseline, title);
  const int titleRight = left + QFontMetrics(TitleFont(scale)).horizontalAdvance(title);
  const int gap = 6 * scale;
  const double radius = 9 * scale;
  // The centre sits one radius above the baseline, so the rim stands on it like a letter: at scale
  // 1 it spans y 10 to 28.
  DrawEmblem(painter, QPointF(titleRight + gap + radius, baseline - radius), radius, color, scale);
  return titleRight + gap + 2 * static_cast<int>(radius);
}

void DrawNotes(QPainter& painter, int scale) {
  painter.setFont(NoteFont(scale));
  painter.setPen(kGreen);
  // At scale 1 this spans x 264 to 418 and y 6 to 35, a margin of 6 pixels at the right, top and
  // bottom.
  const QRect area((kWidth - 160) * scale, 6 * scale, 154 * scale, (kHeight - 12) * scale);
  painter.drawText(area, Qt::AlignRight | Qt::AlignTop, QStringLiteral("roulette predictor"));
  painter.drawText(area, Qt::AlignRight | Qt::AlignBottom, QStringLiteral("version 1.5"));
}

}  // namespace

QImage DrawBanner(int scale) {
  QImage picture(kWidth * scale, kHeight * scale, QImage::Format_RGB32);
  picture.fill(Qt::black);

  QImage shape(picture.size(), QImage::Format_Grayscale8);
  shape.fill(Qt::black);
  {
    QPainter painter(&shape);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawTitle(painter, Qt::white, scale);
  }

  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  DrawStrokes(painter, scale);
  // Ended so that no painter is active on the picture while AddGlow changes it; begin resets the
  // painter's settings, hence the render hint is set again below.
  painter.end();
  AddGlow(picture, BlurMask(shape, 3 * scale), kBrightGreen, 0.8);

  painter.begin(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  const int titleRight = DrawTitle(painter, kBrightGreen, scale);

  // The rule under the title, fading out to the right; at scale 1 it fills one pixel row.
  const double ruleLeft = kTitleLeft * scale;
  const double ruleRight = titleRight + 40 * scale;
  const double ruleY = 34.5 * scale;
  QLinearGradient fade(ruleLeft, 0, ruleRight, 0);
  fade.setColorAt(0.0, kGreen);
  fade.setColorAt(1.0, QColor(0, 200, 0, 0));
  painter.setPen(QPen(QBrush(fade), 1.0 * scale));
  painter.drawLine(QPointF(ruleLeft, ruleY), QPointF(ruleRight, ruleY));

  DrawNotes(painter, scale);
  return picture;
}
