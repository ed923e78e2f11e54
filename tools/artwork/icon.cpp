#include "tools/artwork/icon.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>
#include <QtMath>

#include <limits>

namespace {

constexpr int kSize = 32;

// Index 0 is transparent; the other fifteen colours are opaque.
const QList<QRgb> kPalette = {
    qRgba(0, 0, 0, 0),   qRgb(0, 0, 0),       qRgb(0, 32, 0),   qRgb(0, 64, 0),
    qRgb(0, 96, 0),      qRgb(0, 128, 0),     qRgb(0, 160, 0),  qRgb(0, 192, 0),
    qRgb(0, 224, 0),     qRgb(0, 255, 0),     qRgb(64, 64, 64), qRgb(128, 128, 128),
    qRgb(192, 192, 192), qRgb(255, 255, 255), qRgb(128, 0, 0),  qRgb(255, 0, 0),
};

// The nearest opaque palette entry, or the transparent one for mostly transparent pixels.
uchar PaletteIndex(QRgb pixel) {
  if (qAlpha(pixel) < 128) return 0;
  const QColor colour = QColor::fromRgba(pixel);
  uchar best = 1;
  int bestDistance = std::numeric_limits<int>::max();
  for (int i = 1; i < kPalette.size(); ++i) {
    const int dr = qRed(kPalette[i]) - colour.red();
    const int dg = qGreen(kPalette[i]) - colour.green();
    const int db = qBlue(kPalette[i]) - colour.blue();
    const int distance = dr * dr + dg * dg + db * db;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = static_cast<uchar>(i);
    }
  }
  return best;
}

// Paints the wheel into a square of side size, from (0, 0): the design is laid out for 32
// pixels, and every length is scaled by size / 32.
void PaintWheel(QPainter& painter, double size) {
  painter.setRenderHint(QPainter::Antialiasing);
  const double unit = size / kSize;
  const QPointF centre(size / 2.0, size / 2.0);

  // Rim, then twelve pockets alternating green and black, then the cone and its hub.
  painter.setPen(QPen(QColor(0, 255, 0), 2.0 * unit));
  painter.setBrush(QColor(0, 64, 0));
  painter.drawEllipse(centre, 14.5 * unit, 14.5 * unit);
  painter.setPen(Qt::NoPen);
  const QRectF pockets(centre.x() - 12.5 * unit, centre.y() - 12.5 * unit, 25 * unit, 25 * unit);
  for (int pocket = 0; pocket < 12; ++pocket) {
    painter.setBrush(pocket % 2 == 0 ? QColor(0, 160, 0) : QColor(0, 0, 0));
    painter.drawPie(pockets, pocket * 30 * 16, 30 * 16);
  }
  painter.setBrush(QColor(0, 32, 0));
  painter.setPen(QPen(QColor(0, 224, 0), 1.0 * unit));
  painter.drawEllipse(centre, 7 * unit, 7 * unit);
  painter.setBrush(QColor(0, 255, 0));
  painter.setPen(Qt::NoPen);
  painter.drawEllipse(centre, 2.5 * unit, 2.5 * unit);

  // The ball, resting in a pocket near the top right.
  const double angle = qDegreesToRadians(-45.0);
  const QPointF ball = centre + QPointF(qCos(angle), qSin(angle)) * 10.0 * unit;
  painter.setBrush(Qt::white);
  painter.drawEllipse(ball, 2.5 * unit, 2.5 * unit);
}

QImage DrawWheel(int size) {
  QImage picture(size, size, QImage::Format_ARGB32);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  PaintWheel(painter, size);
  return picture;
}

}  // namespace

QImage DrawIcon(int size) {
  return DrawWheel(size);
}

QByteArray DrawScalableIcon() {
  QBuffer svg;
  QSvgGenerator generator;
  generator.setOutputDevice(&svg);
  generator.setSize(QSize(kSize, kSize));
  generator.setViewBox(QRect(0, 0, kSize, kSize));
  generator.setTitle(QStringLiteral("Zentavo"));
  generator.setDescription(QStringLiteral("A green roulette wheel with a white ball"));
  QPainter painter(&generator);
  PaintWheel(painter, kSize);
  painter.end();
  return svg.data();
}

QImage DrawWindowIcon() {
  const QImage wheel = DrawWheel(kSize);
  QImage icon(kSize, kSize, QImage::Format_Indexed8);
  icon.setColorTable(kPalette);
  for (int y = 0; y < kSize; ++y) {
    uchar* line = icon.scanLine(y);
    for (int x = 0; x < kSize; ++x) line[x] = PaletteIndex(wheel.pixel(x, y));
  }
  return icon;
}
