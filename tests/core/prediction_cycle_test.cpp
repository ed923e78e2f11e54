#include "engine/prediction_cycle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "tests/core/logic_harness.h"

namespace {

std::vector<int> Repeat(std::vector<std::pair<int, int>> runs) {
  std::vector<int> out;
  for (const auto& [value, times] : runs) out.insert(out.end(), times, value);
  return out;
}

class CompletePrediction : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(CompletePrediction, LightsSixOfEachRangeInPhaseOrder) {
  LogicHarness h(GetParam());
  FormState& form = h.form();
  form.Prediction.Click();
  h.RunToEnd();

  EXPECT_EQ(h.Phases(), Repeat({{1, 6}, {2, 6}, {3, 6}}));
  EXPECT_EQ(h.Lit(0, 12).size(), 6u);
  EXPECT_EQ(h.Lit(13, 24).size(), 6u);
  EXPECT_EQ(h.Lit(25, 36).size(), 6u);
  EXPECT_EQ(form.ProgressBar1.Position(), 18);
  EXPECT_EQ(form.Memo4.Count(), 7);
  EXPECT_EQ(form.Memo5.Count(), 6);
  EXPECT_EQ(form.Memo6.Count(), 6);
  for (const TTimer* timer : {&form.Timer1, &form.Timer2, &form.Timer3}) {
    EXPECT_FALSE(timer->Enabled());
    EXPECT_EQ(timer->Tag, 0);
  }
  // Every drawn entry lit its own number and left its pool; Label2 shows phase 1's last.
  std::string lastPhase1;
  for (const RecordedTick& tick : h.ticks()) {
    const int n = std::stoi(tick.report.drawn);
    EXPECT_TRUE(form.Field_light[n].Visible()) << n;
    const TMemo& pool = tick.report.phase == 1   ? form.Memo4
                        : tick.report.phase == 2 ? form.Memo5
                                                 : form.Memo6;
    for (int i = 0; i < pool.Count(); ++i) EXPECT_NE(pool.Strings(i), tick.report.drawn);
    if (tick.report.phase == 1) lastPhase1 = tick.report.drawn;
  }
  EXPECT_EQ(form.Label2.Caption(), lastPhase1);
  // The master lists are never touched.
  EXPECT_EQ(form.Memo1.Count(), 13);
  EXPECT_EQ(form.Memo2.Count(), 12);
}

INSTANTIATE_TEST_SUITE_P(Epochs, CompletePrediction,
                         ::testing::Values(0u, 1765843200u, 1765843201u, 4294967295u,
                                           9223372036854775807u));

// A prediction at epoch 1765843200, tick by tick: when each tick came, its phase, the interval
// its pace step set, the pool position it read and the entry there. The values agree with the
// generator's known sequence: the first pace draw comes from the state at start-up
// (1410184549 mod 150 = 49, below 50: 100 ms); each tick then reseeds from the clock's second,
// so within second 1765843200 every position is that seed's first output, 2021190118, modulo
// the pool's size (13, 12, 11, ... in phase 1), and every later pace that second is its second
// output, 244915121 mod 150 = 71. From t = 1039 the second is 1765843201. A phase starts its old
// interval (100 ms) after the one before it ends.
TEST(PredictionCycleTest, APredictionAtAFixedEpochDrawsKnownTicks) {
  struct Tick {
    std::uint64_t t;
    int phase;
    unsigned interval;
    int index;
    std::string drawn;
  };
  const std::vector<Tick> expected = {
      {100, 1, 100, 12, "12"}, {200, 1, 71, 10, "10"},  {271, 1, 71, 2, "2"},
      {342, 1, 71, 8, "9"},    {413, 1, 71, 7, "8"},    {484, 1, 71, 6, "7"},
      {584, 2, 71, 10, "23"},  {655, 2, 71, 2, "15"},   {726, 2, 71, 8, "22"},
      {797, 2, 71, 7, "21"},   {868, 2, 71, 6, "20"},   {939, 2, 71, 3, "17"},
      {1039, 3, 71, 6, "31"},  {1110, 3, 147, 0, "25"}, {1257, 3, 147, 4, "30"},
      {1404, 3, 147, 3, "29"}, {1551, 3, 147, 2, "28"}, {1698, 3, 147, 3, "33"},
  };
  LogicHarness h(1765843200);
  h.form().Prediction.Click();
  h.RunToEnd();

  ASSERT_EQ(h.ticks().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    const RecordedTick& tick = h.ticks()[i];
    EXPECT_EQ(tick.t, expected[i].t);
    EXPECT_EQ(tick.report.phase, expected[i].phase);
    EXPECT_EQ(tick.report.interval, expected[i].interval);
    EXPECT_EQ(tick.report.index, expected[i].index);
    EXPECT_EQ(tick.report.drawn, expected[i].drawn);
  }
}

TEST(PredictionCycleTest, APhaseStartsOneIntervalAfterItsTimerIsEnabled) {
  LogicHarness h;
  FormState& form = h.form();
  form.Prediction.Click();
  h.RunToEnd();
  const unsigned timer2Interval = form.Timer2.Interval();
  const unsigned timer3Interval = form.Timer3.Interval();
  const std::size_t firstRun = h.ticks().size();

  h.scheduler().SetNow(60000);
  form.Prediction.Click();
  h.RunToEnd();
  const auto& ticks = h.ticks();
  ASSERT_EQ(ticks.size(), firstRun + 18);
  // Tick 6 of the second run ends phase 1; phase 2 comes Timer2's old interval later.
  EXPECT_EQ(ticks[firstRun + 6].t - ticks[firstRun + 5].t, timer2Interval);
  EXPECT_EQ(ticks[firstRun + 12].t - ticks[firstRun + 11].t, timer3Interval);
}

TEST(PredictionCycleTest, PaceStaysWithin50To149) {
  for (std::uint64_t epoch = 1765843200; epoch < 1765843200 + 40; ++epoch) {
    LogicHarness h(epoch);
    h.form().Prediction.Click();
    h.RunToEnd();
    for (const RecordedTick& tick : h.ticks()) {
      ASSERT_GE(tick.report.interval, 50u);
      ASSERT_LE(tick.report.interval, 149u);
    }
  }
}

TEST(PredictionCycleTest, RestartDuringPhase1KeepsItsCounter) {
  LogicHarness h;
  FormState& form = h.form();
  form.Prediction.Click();
  h.RunUntilTickCount(2);
  ASSERT_EQ(form.Timer1.Tag, 2);

  form.Prediction.Click();
  EXPECT_TRUE(h.Lit().empty());
  EXPECT_EQ(form.ProgressBar1.Position(), 0);
  EXPECT_EQ(form.Memo4.Count(), 13);
  EXPECT_EQ(form.Timer1.Tag, 2);

  h.RunToEnd();
  EXPECT_EQ(h.Phases(), Repeat({{1, 6}, {2, 6}, {3, 6}}));
  EXPECT_EQ(h.Lit(0, 12).size(), 4u);
  EXPECT_EQ(form.Memo4.Count(), 9);
  EXPECT_EQ(form.ProgressBar1.Position(), 16);
}

TEST(PredictionCycleTest, RestartDuringPhase2LeavesItRunningOnTheRefilledPool) {
  LogicHarness h;
  FormState& form = h.form();
  form.Prediction.Click();
  h.RunUntilTickCount(8);  // phase 1 done, two draws of phase 2
  ASSERT_EQ(form.Timer2.Tag, 2);

  form.Prediction.Click();
  EXPECT_TRUE(form.Timer1.Enabled());
  EXPECT_TRUE(form.Timer2.Enabled());
  EXPECT_EQ(form.Timer2.Tag, 2);
  EXPECT_EQ(form.Memo5.Count(), 12);

  h.RunToEnd();
  // From the restart on: phase 2 finishes its run (4) and runs again after phase 1 (6).
  const std::vector<int> phases = h.Phases();
  const auto after = [&](int phase) { return std::count(phases.begin() + 8, phases.end(), phase); };
  EXPECT_EQ(after(1), 6);
  EXPECT_EQ(after(2), 10);
  EXPECT_EQ(form.Memo5.Count(), 2);
  EXPECT_LE(h.Lit(0, 12).size(), 6u);
  EXPECT_EQ(form.ProgressBar1.Position(), 18);
  for (const TTimer* timer : {&form.Timer1, &form.Timer2, &form.Timer3}) {
    EXPECT_FALSE(timer->Enabled());
    EXPECT_EQ(timer->Tag, 0);
  }
}

// Restarts while phases 2 and 3 both run: a restart refills the pools but leaves both
// running; phase 3 finishes its run, runs again when phase 2's run ends, and once more when
// the next run of phase 2 (started by the restarted phase 1) ends, all on the same refill. Whether
// phase 3 then draws more than its 12 entries depends on the pace, so this looks through a few
// clock starts for a run where it does.
TEST(PredictionCycleTest, RestartsCanMakePhase3DrawPastItsPool) {
  bool seen = false;
  for (std::uint64_t epoch = 1765843200; epoch < 1765843200 + 50 && !seen; ++epoch) {
    LogicHarness h(epoch);
    FormState& form = h.form();
    form.Prediction.Click();
    h.RunUntilTickCount(7);  // phase 2 under way
    form.Prediction.Click();
    while (!(form.Timer2.Tag >= 2 && form.Timer3.Enabled()) && h.scheduler().RunNext()) {
    }
    form.Prediction.Click();
    const std::size_t refill = h.ticks().size();
    h.RunToEnd();

    std::vector<std::string> phase3;
    for (std::size_t i = refill; i < h.ticks().size(); ++i) {
      if (h.ticks()[i].report.phase == 3) phase3.push_back(h.ticks()[i].report.drawn);
    }
    if (phase3.size() <= 12) continue;
    seen = true;
    SCOPED_TRACE(epoch);
    for (std::size_t i = 12; i < phase3.size(); ++i) EXPECT_EQ(phase3[i], "") << i;
    EXPECT_EQ(h.Lit(25, 36).size(), 12u);
    EXPECT_EQ(form.Memo6.Count(), 0);
    EXPECT_LE(h.Lit(0, 12).size(), 6u);
    EXPECT_EQ(form.ProgressBar1.Position(), 18);
  }
  EXPECT_TRUE(seen);
}

TEST(PredictionCycleTest, ClearDuringAPredictionLetsThePhaseCountOnFromZero) {
  LogicHarness h;
  FormState& form = h.form();
  form.Prediction.Click();
  h.RunUntilTickCount(9);
  form.ClearField.Click();
  EXPECT_TRUE(h.Lit().empty());
  EXPECT_EQ(form.ProgressBar1.Position(), 0);
  EXPECT_EQ(form.Timer2.Tag, 3);
  EXPECT_EQ(form.Memo4.Count(), 7);

  h.RunToEnd();
  EXPECT_EQ(form.ProgressBar1.Position(), 9);
  EXPECT_EQ(h.Lit(0, 12).size(), 0u);
  EXPECT_EQ(h.Lit(13, 24).size(), 3u);
  EXPECT_EQ(h.Lit(25, 36).size(), 6u);
}

struct TypedList {
  const char* name;
  std::string memo1;
  std::multiset<std::string> drawn;   // phase 1's six draws, in any order
  std::set<int> lit;                  // lit numbers of 0-12 at the end
  std::vector<std::string> poolLeft;  // Memo4's entries at the end
};

void PrintTo(const TypedList& c, std::ostream* os) {
  *os << c.name;
}

class TypedLists : public ::testing::TestWithParam<TypedList> {};

TEST_P(TypedLists, Phase1DrawsWhatTheListHolds) {
  const TypedList& c = GetParam();
  LogicHarness h;
  FormState& form = h.form();
  form.Memo1.SetText(c.memo1);
  form.Prediction.Click();
  h.RunToEnd();

  std::multiset<std::string> drawn;
  for (const RecordedTick& tick : h.ticks()) {
    if (tick.report.phase == 1) drawn.insert(tick.report.drawn);
  }
  EXPECT_EQ(drawn, c.drawn);
  EXPECT_EQ(h.Lit(0, 12), c.lit);
  std::vector<std::string> pool;
  for (int i = 0; i < form.Memo4.Count(); ++i) pool.push_back(form.Memo4.Strings(i));
  EXPECT_EQ(pool, c.poolLeft);
  // Non-matching and empty draws still count: the other phases run as usual.
  EXPECT_EQ(form.ProgressBar1.Position(), 18);
  EXPECT_EQ(h.Lit(13, 36).size(), 12u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TypedLists,
    ::testing::Values(TypedList{"Empty", "", {"", "", "", "", "", ""}, {}, {}},
                      TypedList{"LeadingZero", "07", {"07", "", "", "", "", ""}, {}, {}},
                      TypedList{"TypedDigit", "50\n1", {"50", "1", "", "", "", ""}, {1}, {}},
                      TypedList{
                          "EmptyLineIsAnEntry", "1\n\n2", {"1", "", "2", "", "", ""}, {1, 2}, {}},
                      TypedList{"OtherRange", "13\n4", {"13", "4", "", "", "", ""}, {4}, {}},
                      TypedList{"Spaces", " 3\n3 ", {" 3", "3 ", "", "", "", ""}, {}, {}}),
    [](const ::testing::TestParamInfo<TypedList>& row) { return row.param.name; });

TEST(PredictionCycleTest, Label2ShowsEachPhase1DrawEvenWhenItMatchesNothing) {
  LogicHarness h;
  FormState& form = h.form();
  form.Memo1.SetText("x");
  form.Prediction.Click();
  h.RunUntilTickCount(1);
  EXPECT_EQ(form.Label2.Caption(), "x");
  h.RunUntilTickCount(2);
  EXPECT_EQ(form.Label2.Caption(), "");
}

}  // namespace
