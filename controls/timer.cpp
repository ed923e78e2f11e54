/*
 * Keeps a timer registered with its scheduler from construction to destruction, and restarts its
 * countdown when a setting really changes.
 */
#include "controls/timer.h"

TTimer::TTimer(TimerScheduler& scheduler, unsigned interval)
    : scheduler_(scheduler), interval_(interval) {
  scheduler_.Add(*this);
}

TTimer::~TTimer() {
  scheduler_.Remove(*this);
}

void TTimer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Restart();
}

void TTimer::SetInterval(unsigned interval) {
  if (interval == interval_) return;
  interval_ = interval;
  Restart();
}

void TTimer::Tick() const {
  if (OnTimer) OnTimer();
}

// Disarming comes first, so a timer now disabled or at interval 0 stays stopped.
void TTimer::Restart() {
  scheduler_.Disarm(*this);
  if (enabled_ && interval_ != 0) scheduler_.Arm(*this);
}
