/*
 * Checks what a hit does to the count, the gauge and the prediction, by clicking WinClick so that
 * the form's wiring is exercised too. Each test builds its own harness, so no state carries over.
 * Virtual time stands still during a click; it moves on when the harness runs ticks.
 */
#include "tally/hit_tally.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/core/logic_harness.h"

namespace {

struct HitCase {
  int hits;
  int gauge;
  TColor color;
};

// Must share HitCase's namespace for GoogleTest to find it.
void PrintTo(const HitCase& c, std::ostream* os) {
  *os << c.hits << " hits";
}

class Hits : public ::testing::TestWithParam<HitCase> {};

TEST_P(Hits, CountAndRaiseTheGaugeUntilItIsFull) {
  const HitCase& c = GetParam();
  LogicHarness h;
  FormState& form = h.form();
  for (int i = 0; i < c.hits; ++i) form.WinClick.Click();
  EXPECT_EQ(form.WinClick.Tag, c.hits);
  EXPECT_EQ(form.Label1.Caption(), std::to_string(c.hits));
  EXPECT_EQ(form.CGauge1.Progress(), c.gauge);
  EXPECT_EQ(ColorName(form.CGauge1.ForeColor()), ColorName(c.color));
}

INSTANTIATE_TEST_SUITE_P(Counts, Hits,
                         ::testing::Values(HitCase{0, 0, clGreen}, HitCase{1, 5, clGreen},
                                           HitCase{19, 95, clGreen}, HitCase{20, 100, clRed},
                                           HitCase{21, 100, clRed}, HitCase{45, 100, clRed}),
                         [](const ::testing::TestParamInfo<HitCase>& row) {
                           // Becomes part of the test's name, so the hit counts in the rows must
                           // differ.
                           return "After" + std::to_string(row.param.hits);
                         });

TEST(HitTallyTest, AHitStartsANewPrediction) {
  LogicHarness h;
  FormState& form = h.form();
  form.Prediction.Click();
  h.RunToEnd();
  ASSERT_EQ(form.Memo4.Count(), 7);

  form.WinClick.Click();
  EXPECT_TRUE(h.Lit().empty());
  EXPECT_EQ(form.ProgressBar1.Position(), 0);
  // Read before any tick runs, so the six added entries come from the click itself.
  EXPECT_EQ(form.Memo4.Count(), 13);
  EXPECT_TRUE(form.Timer1.Enabled());
  h.RunToEnd();
  EXPECT_EQ(h.Lit().size(), 18u);
}

TEST(HitTallyTest, AHitDuringPhase1KeepsTheRunningCounter) {
  LogicHarness h;
  FormState& form = h.form();
  form.Prediction.Click();
  h.RunUntilTickCount(3);
  form.WinClick.Click();
  EXPECT_EQ(form.Timer1.Tag, 3);
  h.RunToEnd();
  // The hit clears the three numbers drawn so far but the phase goes on from 3, so three of its
  // six draws remain. A restarted counter would light six.
  EXPECT_EQ(h.Lit(0, 12).size(), 3u);
  EXPECT_EQ(form.WinClick.Tag, 1);
}

}  // namespace
