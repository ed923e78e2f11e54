#include "logic/form_logic.h"

#include <stdexcept>
#include <string>
#include <utility>

FormLogic::FormLogic(TimerScheduler& scheduler, RandomSource::Clock clock)
    : controls(scheduler), random(std::move(clock)), cycle(controls, random), tally(controls) {
  // What every input of the form does: a click on a field, on a lit field or on a command
  // button, and a phase timer's tick. Button1 has no command. The handlers reach one another
  // only by performing a command's click.
  for (int n = 0; n < kBoardSize; ++n) {
    controls.Field[n].OnClick = [this] { cycle.PredictionClick(); };
    controls.Field_light[n].OnClick = [this, n] { tally.WinClickClick(n); };
  }
  controls.ClearField.OnClick = [this] { cycle.ClearFieldClick(); };
  controls.Prediction.OnClick = [this] { cycle.PredictionClick(); };
  controls.WinClick.OnClick = [this] { tally.WinClickClick(); };
  controls.Timer1.OnTimer = [this] { cycle.Timer1Timer(); };
  controls.Timer2.OnTimer = [this] { cycle.Timer2Timer(); };
  controls.Timer3.OnTimer = [this] { cycle.Timer3Timer(); };
}

void FormLogic::ClickNumber(int n) {
  if (n < 0 || n >= kBoardSize) throw std::out_of_range("no board number " + std::to_string(n));
  const TImage& overlay = controls.Field_light[n];
  (overlay.Visible() ? overlay : controls.Field[n]).Click();
}
