// The toolkit-free controls: list entries, timers in virtual time, clamped bars and gauges.
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "controls/gauge.h"
#include "controls/memo.h"
#include "controls/progress_bar.h"
#include "controls/timer.h"
#include "controls/virtual_scheduler.h"

namespace {

// Reads through Count and Strings, so it shows what index-based callers see, not the raw text.
std::vector<std::string> Entries(const TMemo& memo) {
  std::vector<std::string> entries;
  for (int i = 0; i < memo.Count(); ++i) entries.push_back(memo.Strings(i));
  return entries;
}

TEST(MemoTest, EntriesAreTheLinesLessAnEmptyLastOne) {
  struct Case {
    std::string text;
    std::vector<std::string> entries;
  };
  // A break ends a line, so the empty piece after the last break is no entry: "1\n\n" lists "1"
  // and "", not a third.
  const std::vector<Case> cases = {
      {"", {}},
      {"\n", {""}},
      {"7", {"7"}},
      {"7\n", {"7"}},
      {"1\n\n2", {"1", "", "2"}},
      {"1\n\n", {"1", ""}},
      {"\n\n3", {"", "", "3"}},
      {" 4 \n05", {" 4 ", "05"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Entries(TMemo(c.text)), c.entries);
  }
}

TEST(MemoTest, DeleteRemovesOneLineAndKeepsTheOthersInOrder) {
  struct Case {
    std::string text;
    int index;
    std::string after;
  };
  const std::vector<Case> cases = {
      {"a\nb\nc", 0, "b\nc"},
      {"a\nb\nc", 1, "a\nc"},
      // The last line has no break after it: the break before it stays.
      {"a\nb\nc", 2, "a\nb\n"},
      {"a\n\nb", 2, "a\n\n"},
      {"a\n\nb", 1, "a\nb"},
      {"a\nb\n", 1, "a\n"},
      // An empty list has one empty line; deleting it removes nothing.
      {"", 0, ""},
      {"\n", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " @" + std::to_string(c.index));
    TMemo memo(c.text);
    // Reading every entry first leaves the store's remembered line at the end, where the
    // deletion must not leave it stale.
    (void)Entries(memo);
    memo.Delete(c.index);
    EXPECT_EQ(memo.Text(), c.after);
    // The expected entries come from a fresh memo, so a stale count or remembered line shows up
    // even when the text itself is right.
    EXPECT_EQ(Entries(memo), Entries(TMemo(c.after)));
  }
}

TEST(MemoTest, AnEmptyEntryBeforeTheRemovedLastLineSurvives) {
  // Deleting "5" leaves "9\n\n". Had the break before it gone too, "9\n" would list just "9" and
  // lose the empty entry.
  TMemo memo("9\n\n5");
  memo.Delete(2);
  EXPECT_EQ(Entries(memo), (std::vector<std::string>{"9", ""}));
}

TEST(MemoTest, SetStoreMovesTheTextIntoTheNewStore) {
  TMemo memo("1\n2");
  auto store = std::make_unique<PlainMemoText>();
  store->SetText("stale");
  // The memo owns the store after the move; this pointer stays usable for as long as the memo
  // keeps that store.
  const PlainMemoText* raw = store.get();
  memo.SetStore(std::move(store));
  EXPECT_EQ(raw->Text(), "1\n2");
  // A later edit must reach the new store as well, not just the first copy of the text.
  memo.Delete(0);
  EXPECT_EQ(raw->Text(), "2");
}

// Records the virtual times at which each timer ticks.
struct TimerFixture : ::testing::Test {
  // Declared before the timers built on it, so it is constructed first and destroyed last.
  VirtualScheduler scheduler;
  TTimer first{scheduler, 100};
  TTimer second{scheduler, 100};
  std::vector<std::pair<int, std::uint64_t>> ticks;

  void SetUp() override {
    first.OnTimer = [this] { ticks.emplace_back(1, scheduler.Now()); };
    second.OnTimer = [this] { ticks.emplace_back(2, scheduler.Now()); };
  }
};

using Ticks = std::vector<std::pair<int, std::uint64_t>>;

TEST_F(TimerFixture, TicksEveryIntervalWhileEnabled) {
  first.SetEnabled(true);
  // Stops between the ticks due at 300 and 400, so disabling must cancel a countdown already half
  // run.
  scheduler.RunUntil(350);
  first.SetEnabled(false);
  scheduler.RunUntil(1000);
  EXPECT_EQ(ticks, (Ticks{{1, 100}, {1, 200}, {1, 300}}));
}

TEST_F(TimerFixture, SettingTheSameValueDoesNotRestartTheCountdown) {
  first.SetEnabled(true);
  // Halfway to the tick at 200. A restart here would move that tick to 250, past the end of the
  // run.
  scheduler.RunUntil(150);
  first.SetEnabled(true);
  first.SetInterval(100);
  scheduler.RunUntil(200);
  EXPECT_EQ(ticks, (Ticks{{1, 100}, {1, 200}}));
}

TEST_F(TimerFixture, ANewIntervalRestartsTheCountdownFromNow) {
  first.SetEnabled(true);
  scheduler.RunUntil(150);
  // The 50 already counted are dropped: 150 + 70 = 220, then 290; the next, 360, lies past the
  // end.
  first.SetInterval(70);
  scheduler.RunUntil(300);
  EXPECT_EQ(ticks, (Ticks{{1, 100}, {1, 220}, {1, 290}}));
}

TEST_F(TimerFixture, AnIntervalSetByTheTickTakesEffectFromThatTick) {
  first.OnTimer = [this] {
    ticks.emplace_back(1, scheduler.Now());
    // Alternates 100 and 60, each counted from the tick that sets it: 100, 160, 260, 320. The next
    // would be 420, past the end.
    first.SetInterval(first.Interval() == 100 ? 60 : 100);
  };
  first.SetEnabled(true);
  scheduler.RunUntil(400);
  EXPECT_EQ(ticks, (Ticks{{1, 100}, {1, 160}, {1, 260}, {1, 320}}));
}

TEST_F(TimerFixture, IntervalZeroStopsTicksUntilANonZeroOneIsSet) {
  first.SetEnabled(true);
  first.SetInterval(0);
  scheduler.RunUntil(500);
  EXPECT_TRUE(ticks.empty());
  // The timer stayed enabled through the zero interval, so a new interval alone starts the
  // countdown: 500 + 50 = 550.
  first.SetInterval(50);
  scheduler.RunUntil(560);
  EXPECT_EQ(ticks, (Ticks{{1, 550}}));
}

TEST_F(TimerFixture, ADisabledTimerKeepsItsIntervalForLater) {
  first.SetInterval(40);
  scheduler.RunUntil(500);
  // Time spent disabled does not count: the first tick comes 40 after enabling, at 540, and
  // RunUntil includes ticks due exactly at its end.
  first.SetEnabled(true);
  scheduler.RunUntil(540);
  EXPECT_EQ(ticks, (Ticks{{1, 540}}));
}

TEST_F(TimerFixture, TicksDueTogetherRunInTheOrderTheTimersWereCreated) {
  // Enabled in reverse, so going by the order of enabling would put timer 2 first.
  second.SetEnabled(true);
  first.SetEnabled(true);
  scheduler.RunUntil(100);
  EXPECT_EQ(ticks, (Ticks{{1, 100}, {2, 100}}));
}

TEST(ProgressBarTest, PositionIsHeldWithinTheRange) {
  struct Case {
    int set;
    int held;
  };
  // Both ends of the range are themselves valid; 19 and -3 each land on the nearer end.
  for (const Case c : {Case{0, 0}, Case{7, 7}, Case{18, 18}, Case{19, 18}, Case{-3, 0}}) {
    SCOPED_TRACE(c.set);
    TProgressBar bar(0, 18);
    bar.SetPosition(c.set);
    EXPECT_EQ(bar.Position(), c.held);
  }
}

TEST(GaugeTest, ProgressIsHeldWithinMinAndMax) {
  TCGauge gauge(0, 100, clGreen, clGray);
  gauge.SetProgress(105);
  EXPECT_EQ(gauge.Progress(), 100);
  EXPECT_EQ(gauge.PercentDone(), 100);
  gauge.SetProgress(-5);
  EXPECT_EQ(gauge.Progress(), 0);
}

TEST(GaugeTest, PercentDoneHoldsOverTheWidestRange) {
  // This range spans 2^32 - 1, more than an int holds, so the percentage needs wider arithmetic.
  // At 0 the progress is 2^31 above the minimum, just over half, which gives 50.
  TCGauge gauge(std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), clGreen, clGray);
  EXPECT_EQ(gauge.PercentDone(), 0);
  gauge.SetProgress(0);
  EXPECT_EQ(gauge.PercentDone(), 50);
  gauge.SetProgress(std::numeric_limits<int>::max());
  EXPECT_EQ(gauge.PercentDone(), 100);
  // Equal ends leave no span to divide by, so the constructor refuses them.
  EXPECT_THROW(TCGauge(5, 5, clGreen, clGray), std::invalid_argument);
}

TEST(GaugeTest, AsksForARepaintOnlyWhenThePercentageOrAColourChanges) {
  TCGauge gauge(0, 1000, clGreen, clGray);
  int repaints = 0;
  gauge.OnChange = [&] { ++repaints; };
  gauge.SetProgress(5);  // still 0 %
  EXPECT_EQ(repaints, 0);
  gauge.SetProgress(10);  // 1 %
  EXPECT_EQ(repaints, 1);
  // Setting a colour the gauge already has must not count as a change.
  gauge.SetForeColor(clGreen);
  gauge.SetBackColor(clGray);
  EXPECT_EQ(repaints, 1);
  gauge.SetForeColor(clRed);
  EXPECT_EQ(repaints, 2);
  EXPECT_EQ(gauge.ForeColor(), clRed);
}

}  // namespace
