#pragma once

#include "engine/form_controls.h"

// Records hits: counts them, raises the emotion gauge, and starts a new prediction.
class HitTally {
 public:
  // Gauge points a hit adds; the gauge is full (and red) after 20 hits.
  static constexpr int kGaugeStep = 5;

  explicit HitTally(FormControls& form) : form_(form) {}

  // Adds a hit to WinClick.Tag and Label1, raises CGauge1 by kGaugeStep (red once it is
  // full), then performs the Prediction command.
  void WinClickClick();

 private:
  FormControls& form_;
};
