#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/form_state.h"
#include "engine/random_source.h"
#include "engine/report.h"

// What one tick of a draw phase did, for whoever watches the draws.
struct TickReport {
  int phase;          // 1, 2 or 3
  unsigned interval;  // the phase timer's Interval after the pace step, ms
  int index;          // the pool position read
  std::string drawn;  // the entry read there; "" from an empty pool
};

// The end of a prediction: a tick after which no phase timer runs any more.
struct PredictionEndReport {
  std::vector<int> lit;  // the numbers lit then, ascending (0 ... 36); may be empty
};

// A prediction: three timed phases, each drawing six entries from its pool and lighting the
// numbers they name, while the progress bar counts the draws.
class PredictionCycle {
 public:
  // Draws a phase makes in one run.
  static constexpr int kDrawsPerPhase = 6;

  PredictionCycle(FormState& form, RandomSource& random);

  // Hides every lit number and empties the progress bar. Pools, counters and timers stay
  // as they are, so a running phase keeps running.
  void ClearFieldClick();
  // Refills the three pools from their master lists, performs ClearField, and enables
  // Timer1. A phase 1 that is already running keeps its counter.
  void PredictionClick();
  // One tick of phase 1, 2 or 3.
  void Timer1Timer() { PhaseTick(0); }
  void Timer2Timer() { PhaseTick(1); }
  void Timer3Timer() { PhaseTick(2); }

  // What the cycle reports, to whoever follows (see Report): a report nobody follows is not
  // even built.
  // - OnTick: after every tick, with what it did.
  // - OnPredictionEnd: after a tick that left no phase timer running (right after OnTick), with
  //   the numbers then lit.
  // - OnBoardCleared: after a ClearField performed on its own (not as a step of Prediction,
  //   which goes on to start phase 1) left the board empty with no phase timer running, as
  //   the handler ends.
  Report<TickReport> OnTick;
  Report<PredictionEndReport> OnPredictionEnd;
  Report<> OnBoardCleared;

 private:
  struct Phase {
    TTimer& timer;
    TMemo& pool;
    TMemo& master;
    int first;     // lowest number of the phase's range
    int last;      // highest number of the phase's range
    TTimer* next;  // the timer the end of the phase enables; none after phase 3
  };

  void PhaseTick(int k);
  bool PhaseRunning() const;

  FormState& form_;
  RandomSource& random_;
  std::array<Phase, 3> phases_;
  // True while PredictionClick performs ClearField as its step: the board it clears is not left
  // idle, since Timer1 is enabled right after (the clear must come first).
  bool clearingForPrediction_ = false;
};
