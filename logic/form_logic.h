#pragma once

#include "engine/form_state.h"
#include "engine/prediction_cycle.h"
#include "engine/random_source.h"
#include "tally/hit_tally.h"

// The main form's logic without its window: the controls' state, the random source, the
// prediction cycle and the hit tally, and the one table that wires the form's inputs to their
// handlers. The window builds its widgets over one of these and performs the clicks of its
// controls; the replay tool and the benchmarks run one without a window. What came of the
// inputs is reported by the cycle (OnTick, OnPredictionEnd, OnBoardCleared) and the tally
// (OnHit) to whoever subscribes there; the table stays as it is.
class FormLogic {
 public:
  FormLogic(TimerScheduler& scheduler, RandomSource::Clock clock);
  FormLogic(const FormLogic&) = delete;
  FormLogic& operator=(const FormLogic&) = delete;

  // A user's click on board number n (0 ... 36): it lands on the lit overlay Field_light_<n>
  // while that is shown, else on the field Field_<n>, and performs that picture's click.
  void ClickNumber(int n);

  FormState controls;
  RandomSource random;
  PredictionCycle cycle;
  HitTally tally;
};
