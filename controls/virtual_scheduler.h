#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "controls/timer.h"

// A scheduler in virtual time: nothing ticks until the caller runs it. Time is in
// milliseconds from 0. Ticks due at the same ms run in the order the timers joined.
class VirtualScheduler final : public TimerScheduler {
 public:
  std::uint64_t Now() const { return now_; }
  // Moves the clock forward to t (never back) without running any tick.
  void SetNow(std::uint64_t t);

  // When the next tick is due, if any timer is armed.
  std::optional<std::uint64_t> NextDue() const;
  // Moves the clock to the next due tick and runs it. Returns false when none is armed.
  bool RunNext();
  // Runs every tick due at or before t, in order, then moves the clock to t.
  void RunUntil(std::uint64_t t);

  void Add(TTimer& timer) override;
  void Remove(TTimer& timer) override;
  void Arm(TTimer& timer) override;
  void Disarm(TTimer& timer) override;

 private:
  struct Entry {
    TTimer* timer;
    std::optional<std::uint64_t> due;
  };
  Entry* Find(const TTimer& timer);
  Entry* Earliest();

  std::uint64_t now_ = 0;
  std::vector<Entry> entries_;  // in the order the timers joined
};
