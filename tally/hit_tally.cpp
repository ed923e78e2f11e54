#include "tally/hit_tally.h"

#include <string>

void HitTally::WinClickClick() {
  ++form_.WinClick.Tag;
  form_.Label1.SetCaption(std::to_string(form_.WinClick.Tag));

  form_.CGauge1.SetProgress(form_.CGauge1.Progress() + kGaugeStep);
  if (form_.CGauge1.Progress() >= form_.CGauge1.MaxValue()) form_.CGauge1.SetForeColor(clRed);

  form_.Prediction.Click();
}
