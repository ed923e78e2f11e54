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
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "logic/form_logic.h"
#include "views/qt_timer_scheduler.h"

namespace {

using Clock = std::chrono::steady_clock;

// The Qt scheduler, noting when each armed timer's next tick falls due, and how late each tick
// starts against it.
class DueTimes final : public TimerScheduler {
 public:
  explicit DueTimes(std::function<void(double late)> tickStarts)
      : tickStarts_(std::move(tickStarts)) {
    scheduler_.OnTickStart = [this](const TTimer& timer) { tickStarts_(TickLateness(timer)); };
  }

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

 private:
  // Called as a tick starts: how late it is, and when the next one falls due unless the
  // tick arms the timer afresh.
  double TickLateness(const TTimer& timer) {
    const Clock::time_point now = Clock::now();
    Clock::time_point& due = due_.at(&timer);
    const double late = std::chrono::duration<double, std::milli>(now - due).count();
    due = now + std::chrono::milliseconds(timer.Interval());
    return late;
  }

  std::function<void(double)> tickStarts_;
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

  std::vector<double> lateness;
  lateness.reserve(static_cast<std::size_t>(ticks));
  const auto enough = [&] { return static_cast<int>(lateness.size()) >= ticks; };
  DueTimes scheduler([&](double late) {
    lateness.push_back(late);
    if (enough()) app.quit();
  });
  FormLogic logic(scheduler, [] { return static_cast<std::int64_t>(std::time(nullptr)); });
  FormState& form = logic.controls;
  // A complete prediction is followed by the next.
  const auto next = logic.cycle.OnPredictionEnd.Follow([&](const PredictionEndReport&) {
    if (!enough()) form.Prediction.Click();
  });
  QTimer::singleShot(0, [&] { form.Prediction.Click(); });
  app.exec();

  std::printf("phase timer ticks: %zu (Qt::PreciseTimer, intervals 50-149 ms)\n", lateness.size());
  std::printf("lateness against the interval, ms: median %.3f  p99 %.3f  max %.3f\n",
              Percentile(lateness, 0.5), Percentile(lateness, 0.99),
              *std::max_element(lateness.begin(), lateness.end()));
  return 0;
}
