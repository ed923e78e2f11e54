#include "engine/prediction_cycle.h"

#include <utility>

namespace {

// Sets a flag for the life of a scope and puts its old value back after, on an exception too.
class FlagSetWhile {
 public:
  explicit FlagSetWhile(bool& flag) : flag_(flag), old_(std::exchange(flag, true)) {}
  ~FlagSetWhile() { flag_ = old_; }
  FlagSetWhile(const FlagSetWhile&) = delete;
  FlagSetWhile& operator=(const FlagSetWhile&) = delete;

 private:
  bool& flag_;
  bool old_;
};

}  // namespace

PredictionCycle::PredictionCycle(FormState& form, RandomSource& random)
    : form_(form),
      random_(random),
      phases_{{
          {form.Timer1, form.Memo4, form.Memo1, 0, 12, &form.Timer2},
          {form.Timer2, form.Memo5, form.Memo2, 13, 24, &form.Timer3},
          {form.Timer3, form.Memo6, form.Memo3, 25, 36, nullptr},
      }} {}

void PredictionCycle::ClearFieldClick() {
  form_.ProgressBar1.SetPosition(0);
  for (TImage& light : form_.Field_light) light.SetVisible(false);
  if (OnBoardCleared.Followed() && !clearingForPrediction_ && !PhaseRunning()) {
    OnBoardCleared.Tell();
  }
}

void PredictionCycle::PredictionClick() {
  for (Phase& phase : phases_) phase.pool.CopyFrom(phase.master);
  {
    // This clear leaves no idle board behind: phase 1 starts right after it.
    const FlagSetWhile step(clearingForPrediction_);
    form_.ClearField.Click();
  }
  form_.Timer1.SetEnabled(true);
}

bool PredictionCycle::PhaseRunning() const {
  for (const Phase& phase : phases_) {
    if (phase.timer.Enabled()) return true;
  }
  return false;
}

void PredictionCycle::PhaseTick(int k) {
  Phase& phase = phases_[k];

  // Pace: the next tick comes 50 ... 149 ms from now, 100 ms when the draw was below 50.
  phase.timer.SetInterval(static_cast<unsigned>(random_.RandomBelow(150)));
  if (phase.timer.Interval() < 50) phase.timer.SetInterval(100);

  random_.ReseedFromClock();

  const int count = phase.pool.Count();
  const int index = count != 0 ? random_.RandomBelow(count) : 0;

  TickReport report{k + 1, phase.timer.Interval(), index, {}};
  if (phase.timer.Tag < kDrawsPerPhase) {
    // An empty pool reads "" at index 0: it lights nothing, removes nothing, and still counts.
    report.drawn = phase.pool.Strings(index);
    if (k == 0) form_.Label2.SetCaption(report.drawn);
    for (int m = phase.first; m <= phase.last; ++m) {
      if (report.drawn == std::to_string(m)) form_.Field_light[m].SetVisible(true);
    }
    phase.pool.Delete(index);
    ++phase.timer.Tag;
    form_.ProgressBar1.SetPosition(form_.ProgressBar1.Position() + 1);
  }

  if (phase.timer.Tag == kDrawsPerPhase) {
    phase.timer.SetEnabled(false);
    phase.timer.Tag = 0;
    if (phase.next) phase.next->SetEnabled(true);
  }

  OnTick.Tell(report);
  if (OnPredictionEnd.Followed() && !PhaseRunning()) {
    PredictionEndReport end;
    for (int n = 0; n < kBoardSize; ++n) {
      if (form_.Field_light[n].Visible()) end.lit.push_back(n);
    }
    OnPredictionEnd.Tell(end);
  }
}
