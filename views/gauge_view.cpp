/*
 * Ties a gauge to the screen: the view holds the gauge's single OnChange slot until it is
 * destroyed, so the gauge must outlive it.
 */
#include "views/gauge_view.h"

#include <QPainter>

#include "views/qcolor.h"

GaugeView::GaugeView(TCGauge& gauge, QWidget* parent) : QWidget(parent), gauge_(gauge) {
  // Paints every pixel of its rectangle itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  gauge_.OnChange = [this] { update(); };
}

GaugeView::~GaugeView() {
  gauge_.OnChange = nullptr;
}

void GaugeView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  const QRect inner = rect().adjusted(1, 1, -1, -1);
  if (inner.isEmpty()) return;
  // A 101-pixel-wide view has 99 inner pixels; at 50 percent, 49 are filled.
  const int filled = FillWidth(gauge_.PercentDone(), inner.width());
  painter.fillRect(inner.x(), inner.y(), filled, inner.height(), ToQColor(gauge_.ForeColor()));
  painter.fillRect(inner.x() + filled, inner.y(), inner.width() - filled, inner.height(),
                   ToQColor(gauge_.BackColor()));
}
