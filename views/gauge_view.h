#pragma once

#include <QWidget>

#include "controls/gauge.h"

// A TCGauge on screen: a one-pixel black frame around an inner area filled from the left over
// FillWidth() pixels in ForeColor, the rest in BackColor, with no text. It repaints only
// when the gauge reports a change. It tells an accessibility client of no change: a screen
// reader speaks a bar's new value without its name, and tells two bars apart only by number
// ("Progress bar 1"), so the form tells the gauge's value itself, by name, with each hit.
class GaugeView final : public QWidget {
 public:
  GaugeView(TCGauge& gauge, QWidget* parent);
  ~GaugeView() override;
  GaugeView(const GaugeView&) = delete;
  GaugeView& operator=(const GaugeView&) = delete;

  // Filled pixels of an inner area innerWidth wide at percent (0-100): rounded down.
  static int FillWidth(int percent, int innerWidth) { return percent * innerWidth / 100; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TCGauge& gauge_;
};
