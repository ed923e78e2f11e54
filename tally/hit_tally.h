#pragma once

#include <optional>

#include "engine/form_state.h"
#include "engine/report.h"

// A hit, as recorded: reported once the count and the gauge have changed and before the
// prediction the hit starts.
struct HitReport {
  std::optional<int> number;  // the lit number clicked (0 ... 36); none for the WinClick command
  int hits;                   // the hit count after this hit (WinClick.Tag), 1 or more
  int gaugePercent;           // the gauge's whole-number percentage, 0 ... 100
  bool gaugeFull;             // the gauge is at its MaxValue (and so red)
};

// Records hits: counts them, raises the emotion gauge, and starts a new prediction.
class HitTally {
 public:
  // Gauge points a hit adds; the gauge is full (and red) after 20 hits.
  static constexpr int kGaugeStep = 5;

  explicit HitTally(FormState& form) : form_(form) {}

  // Adds a hit to WinClick.Tag and Label1, raises CGauge1 by kGaugeStep (red once it is
  // full), reports it to OnHit, then performs the Prediction command. number is the lit number
  // whose click raised it (0 ... 36), none for the WinClick command; only the report carries it.
  void WinClickClick(std::optional<int> number = std::nullopt);

  // Told of every hit, to whoever follows (see WinClickClick and Report); a report nobody
  // follows is not built.
  Report<HitReport> OnHit;

 private:
  FormState& form_;
};
