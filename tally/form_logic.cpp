/*
 * Routes the form's commands, timer ticks and board clicks to the prediction cycle and the hit
 * tally, which both work on the one set of controls built before them.
 */
#include "tally/form_logic.h"

#include <stdexcept>
#include <utility>

FormLogic::FormLogic(TimerScheduler& scheduler, RandomSource::Clock clock)
    : controls(scheduler), random(std::move(clock)), cycle(controls, random), tally(controls) {
  // Each handler captures this, so the object must stay at one address.
  controls.ClearField.OnClick = [this] { cycle.ClearFieldClick(); };
  controls.Prediction.OnClick = [this] { cycle.PredictionClick(); };
  controls.WinClick.OnClick = [this] { tally.WinClickClick(); };
  controls.Timer1.OnTimer = [this] { cycle.Timer1Timer(); };
  controls.Timer2.OnTimer = [this] { cycle.Timer2Timer(); };
  controls.Timer3.OnTimer = [this] { cycle.Timer3Timer(); };
}

void FormLogic::ClickNumber(int n) {
  if (n < 0 || n >= kBoardSize) throw std::out_of_range("no board number " + std::to_string(n));
  if (controls.Field_light[n].Visible()) {
    tally.WinClickClick();
  } else {
    cycle.PredictionClick();
  }
}
