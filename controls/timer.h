#pragma once

#include <functional>

class TTimer;

// Runs the countdowns of timers: on the window's event loop in the program, in virtual time
// in the replay tool and the tests.
class TimerScheduler {
 public:
  virtual ~TimerScheduler() = default;

  // A timer joins when it is created and leaves when it is destroyed. Ticks that fall due at
  // the same moment run in the order in which their timers joined.
  virtual void Add(TTimer& timer) = 0;
  virtual void Remove(TTimer& timer) = 0;
  // Starts the timer's countdown afresh from its full Interval(), replacing any countdown in
  // progress. When it runs out the scheduler calls timer.Tick(), and keeps doing so every
  // Interval() ms until the timer is disarmed or armed again.
  virtual void Arm(TTimer& timer) = 0;
  virtual void Disarm(TTimer& timer) = 0;
};

// A periodic timer. While Enabled and Interval (ms) is not 0, OnTimer runs every Interval ms.
// Setting Enabled or Interval to the value it has changes nothing; setting either to a new
// value stops the timer and, if it is still enabled with a non-zero interval, starts the
// countdown again from the full interval.
class TTimer {
 public:
  explicit TTimer(TimerScheduler& scheduler, unsigned interval = 1000);
  ~TTimer();
  TTimer(const TTimer&) = delete;
  TTimer& operator=(const TTimer&) = delete;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  unsigned Interval() const { return interval_; }
  void SetInterval(unsigned interval);

  // Called by the scheduler when the countdown runs out: runs OnTimer.
  void Tick() const;

  std::function<void()> OnTimer;
  // A free integer the logic may keep here (a phase's draw counter lives in one).
  int Tag = 0;

 private:
  void Restart();

  TimerScheduler& scheduler_;
  bool enabled_ = false;
  unsigned interval_;
};
