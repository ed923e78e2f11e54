#include "views/qt_timer_scheduler.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "views/error_box.h"

void QtTimerScheduler::Add(TTimer& timer) {
  auto qtimer = std::make_unique<QTimer>();
  qtimer->setTimerType(Qt::PreciseTimer);
  QObject::connect(qtimer.get(), &QTimer::timeout, [this, &timer] {
    RunHandler([&] {
      if (OnTickStart) OnTickStart(timer);
      timer.Tick();
    });
  });
  entries_.push_back({&timer, std::move(qtimer)});
}

void QtTimerScheduler::Remove(TTimer& timer) {
  std::erase_if(entries_, [&](const Entry& e) { return e.timer == &timer; });
}

QTimer& QtTimerScheduler::QTimerOf(const TTimer& timer) {
  const auto it = std::find_if(entries_.begin(), entries_.end(),
                               [&](const Entry& e) { return e.timer == &timer; });
  if (it == entries_.end()) throw std::logic_error("timer is not known to this scheduler");
  return *it->qtimer;
}

void QtTimerScheduler::Arm(TTimer& timer) {
  // start() on a running QTimer stops it and counts the full interval again.
  // Intervals beyond what QTimer takes (about 24 days) are held at its limit.
  const unsigned interval = std::min(timer.Interval(), unsigned{std::numeric_limits<int>::max()});
  QTimerOf(timer).start(static_cast<int>(interval));
}

void QtTimerScheduler::Disarm(TTimer& timer) {
  QTimerOf(timer).stop();
}
