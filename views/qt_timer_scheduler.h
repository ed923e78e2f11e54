#pragma once

#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "controls/timer.h"

// Runs timers on the Qt event loop: one precise QTimer per timer (about 1 ms accuracy, never
// early). A tick runs inside RunHandler, so an exception it throws is shown in the error box
// and the timer keeps ticking. Ticks due in the same millisecond run in the order Qt finds
// them due, which is the order their countdowns were started.
class QtTimerScheduler final : public TimerScheduler {
 public:
  QtTimerScheduler() = default;
  QtTimerScheduler(const QtTimerScheduler&) = delete;
  QtTimerScheduler& operator=(const QtTimerScheduler&) = delete;

  void Add(TTimer& timer) override;
  void Remove(TTimer& timer) override;
  void Arm(TTimer& timer) override;
  void Disarm(TTimer& timer) override;

  // Called as each tick starts, before the timer's handler runs, for whoever times the ticks.
  std::function<void(const TTimer&)> OnTickStart;

 private:
  struct Entry {
    TTimer* timer;
    std::unique_ptr<QTimer> qtimer;
  };
  QTimer& QTimerOf(const TTimer& timer);

  std::vector<Entry> entries_;
};
