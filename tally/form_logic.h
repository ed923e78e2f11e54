#pragma once

#include "engine/form_controls.h"
#include "engine/prediction_cycle.h"
#include "engine/random_source.h"
#include "tally/hit_tally.h"

// The main form's logic without its window: the controls' state, the random source, the
// prediction cycle and the hit tally, with the commands and timers wired to their handlers.
// The window builds its widgets over one of these; the replay tool runs one in virtual time.
class FormLogic {
 public:
  FormLogic(TimerScheduler& scheduler, RandomSource::Clock clock);
  FormLogic(const FormLogic&) = delete;
  FormLogic& operator=(const FormLogic&) = delete;

  // A user's click on board number n (0 ... 36): on its lit overlay Field_light_<n> while
  // that is shown, which records a hit, else on the plain field Field_<n>, which starts a
  // prediction.
  void ClickNumber(int n);

  FormControls controls;
  RandomSource random;
  PredictionCycle cycle;
  HitTally tally;
};
