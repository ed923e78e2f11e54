// Random scripts of clicks, commands and pauses, with invariants checked after every step.
#include <gtest/gtest.h>

#include <random>

#include "tests/core/logic_harness.h"

namespace {

// The ASSERT macros return from this helper alone, so callers must test HasFatalFailure() to stop
// the script. Reports before index ticksSeen are skipped; passing the tick count of the last check
// keeps each check to the new ones.
void CheckInvariants(LogicHarness& h, std::size_t ticksSeen) {
  FormState& form = h.form();
  ASSERT_GE(form.ProgressBar1.Position(), 0);
  ASSERT_LE(form.ProgressBar1.Position(), 18);
  ASSERT_LE(h.Lit(0, 12).size(), 6u);
  ASSERT_LE(form.Memo4.Count(), form.Memo1.Count());
  ASSERT_LE(form.Memo5.Count(), form.Memo2.Count());
  ASSERT_LE(form.Memo6.Count(), form.Memo3.Count());
  // A phase's sixth tick sets its Tag back to 0, so 6 must never be visible between steps.
  for (const TTimer* timer : {&form.Timer1, &form.Timer2, &form.Timer3}) {
    ASSERT_GE(timer->Tag, 0);
    ASSERT_LT(timer->Tag, 6);
  }
  // Each win adds 5 until the gauge is full: Tag 19 gives 95, while 20 and 21 both give 100.
  ASSERT_EQ(form.CGauge1.Progress(), std::min(100, 5 * form.WinClick.Tag));
  for (std::size_t i = ticksSeen; i < h.ticks().size(); ++i) {
    const TickReport& tick = h.ticks()[i].report;
    ASSERT_GE(tick.interval, 50u);
    ASSERT_LE(tick.interval, 149u);
    // A drawn entry is either empty or a number of the tick's own phase.
    if (tick.drawn.empty()) continue;
    // std::stoi throws on an empty string, which is why empty draws were skipped above.
    const int n = std::stoi(tick.drawn);
    const int first[] = {0, 13, 25};
    const int last[] = {12, 24, 36};
    ASSERT_GE(n, first[tick.phase - 1]);
    ASSERT_LE(n, last[tick.phase - 1]);
  }
}

TEST(PropertyTest, RandomScriptsKeepTheBoardConsistent) {
  // The fixed seed makes every run generate the same scripts, so a failure can be repeated.
  std::mt19937_64 rng(20261216);
  for (int script = 0; script < 2000; ++script) {
    LogicHarness h(1765843200 + rng() % 100000);
    std::size_t ticksSeen = 0;
    for (int step = 0; step < 40; ++step) {
      const auto pause = rng() % 400;
      const auto until = h.scheduler().Now() + pause;
      // Ticks due up to and including until run one by one, each followed by a check, before the
      // clock is moved there.
      while (h.scheduler().NextDue() && *h.scheduler().NextDue() <= until) {
        h.scheduler().RunNext();
        CheckInvariants(h, ticksSeen);
        ticksSeen = h.ticks().size();
        if (HasFatalFailure()) return;
      }
      h.scheduler().SetNow(until);
      // Half of the steps click a number; the other three actions get a sixth each.
      switch (rng() % 6) {
        case 0:
        case 1:
        case 2:
          h.logic().ClickNumber(static_cast<int>(rng() % 37));
          break;
        case 3:
          h.form().Prediction.Click();
          break;
        case 4:
          h.form().ClearField.Click();
          break;
        default:
          h.form().WinClick.Click();
          break;
      }
      CheckInvariants(h, ticksSeen);
      if (HasFatalFailure()) return;
    }
    h.RunToEnd();
    CheckInvariants(h, ticksSeen);
    if (HasFatalFailure()) return;
  }
}

}  // namespace
