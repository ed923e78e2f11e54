#pragma once

// The form's logic in virtual time with a clock that starts at a chosen second, recording
// every tick of the draw phases.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "controls/virtual_scheduler.h"
#include "logic/form_logic.h"

struct RecordedTick {
  std::uint64_t t;
  TickReport report;
};

class LogicHarness {
 public:
  explicit LogicHarness(std::uint64_t epoch = 1765843200)
      : logic_(scheduler_, [this, epoch] {
          return static_cast<std::int64_t>(epoch + scheduler_.Now() / 1000);
        }) {
    recording_ = logic_.cycle.OnTick.Follow([this](const TickReport& report) {
      ticks_.push_back({scheduler_.Now(), report});
    });
  }

  FormLogic& logic() { return logic_; }
  FormState& form() { return logic_.controls; }
  VirtualScheduler& scheduler() { return scheduler_; }
  const std::vector<RecordedTick>& ticks() const { return ticks_; }

  // Runs ticks until no timer is enabled. Every run of phases ends, so this terminates.
  void RunToEnd() {
    while (scheduler_.RunNext()) {
    }
  }
  // Runs ticks until the given number of ticks have been recorded in all.
  void RunUntilTickCount(std::size_t count) {
    while (ticks_.size() < count && scheduler_.RunNext()) {
    }
  }

  // The lit numbers within first ... last.
  std::set<int> Lit(int first = 0, int last = 36) const {
    std::set<int> lit;
    for (int n = first; n <= last; ++n) {
      if (logic_.controls.Field_light[n].Visible()) lit.insert(n);
    }
    return lit;
  }

  // The phases of the recorded ticks, in order.
  std::vector<int> Phases() const {
    std::vector<int> phases;
    for (const RecordedTick& tick : ticks_) phases.push_back(tick.report.phase);
    return phases;
  }

 private:
  VirtualScheduler scheduler_;
  FormLogic logic_;
  std::vector<RecordedTick> ticks_;
  Report<TickReport>::Subscription recording_;
};
