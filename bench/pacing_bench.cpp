// How punctual the phase timers are on the Qt event loop: the form's logic runs predictions
// one after another over the real Qt scheduler, and every tick's lateness against the moment
// its interval ran out is recorded. Prints the median, 99th percentile and maximum.
//
//   zentavo-bench-pacing [TICKS]     (default 1000 ticks, about 100 s)

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "tally/form_logic.h"
#include "views/qt_timer_scheduler.h"

namespace {

using Clock = std::chrono::steady_clock;

// The Qt scheduler, noting when each armed timer's next tick falls due.
class DueTimes final : public TimerScheduler {
 public:
  void Add(TTimer& timer) override { scheduler_.Add(timer); }
  void Remove(TTimer& timer) override { scheduler_.Remove(timer); }
  void Arm(TTimer& timer) override {
    due_[&timer] = Clock::now() + std::chrono::milliseconds(timer.Interval());
    scheduler_.Arm(timer);
  }
  void Disarm(TTimer& timer) override {
    due_.erase(&timer);
    scheduler_.Disarm(timer);
  }

  // Called as a tick starts: how late it is, and when the next one falls due unless the
  // tick arms the timer afresh.
  double TickLateness(const TTimer& timer) {
    const Clock::time_point now = Clock::now();
    Clock::time_point& due = due_.at(&timer);
    const double late = std::chrono::duration<double, std::milli>(now - due).count();
    due = now + std::chrono::milliseconds(timer.Interval());
    return late;
  }

 private:
  QtTimerScheduler scheduler_;
  std::map<const TTimer*, Clock::time_point> due_;
};

double Percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  const auto at = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
  return values[at];
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int ticks = argc > 1 ? std::max(10, std::stoi(argv[1])) : 1000;

  DueTimes scheduler;
  FormLogic logic(scheduler, [] { return static_cast<std::int64_t>(std::time(nullptr)); });
  FormControls& form = logic.controls;
  std::vector<double> lateness;
  lateness.reserve(static_cast<std::size_t>(ticks));

  for (TTimer* timer : {&form.Timer1, &form.Timer2, &form.Timer3}) {
    timer->OnTimer = [&, timer, tick = timer->OnTimer] {
      lateness.push_back(scheduler.TickLateness(*timer));
      tick();
      if (static_cast<int>(lateness.size()) >= ticks) {
        app.quit();
      } else if (!form.Timer1.Enabled() && !form.Timer2.Enabled() && !form.Timer3.Enabled()) {
        form.Prediction.Click();  // the prediction is complete: start the next one
      }
    };
  }
  QTimer::singleShot(0, [&] { form.Prediction.Click(); });
  app.exec();

  std::printf("phase timer ticks: %zu (Qt::PreciseTimer, intervals 50-149 ms)\n", lateness.size());
  std::printf("lateness against the interval, ms: median %.3f  p99 %.3f  max %.3f\n",
              Percentile(lateness, 0.5), Percentile(lateness, 0.99),
              *std::max_element(lateness.begin(), lateness.end()));
  return 0;
}
