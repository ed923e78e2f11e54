#include "tally/hit_tally.h"

#include <string>

void HitTally::WinClickClick(std::optional<int> number) {
  ++form_.WinClick.Tag;
  form_.Label1.SetCaption(std::to_string(form_.WinClick.Tag));

  TCGauge& gauge = form_.CGauge1;
  gauge.SetProgress(gauge.Progress() + kGaugeStep);
  const bool full = gauge.Progress() >= gauge.MaxValue();
  if (full) gauge.SetForeColor(clRed);

  // Told before the prediction it starts, whose refills and clears follow in a burst.
  if (OnHit.Followed()) OnHit.Tell({number, form_.WinClick.Tag, gauge.PercentDone(), full});

  form_.Prediction.Click();
}
