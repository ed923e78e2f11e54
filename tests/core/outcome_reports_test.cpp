// What the logic reports of the outcomes of its inputs: hits, the end of a prediction and a
// board left cleared, each in the order the inputs cause them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/core/logic_harness.h"

namespace {

// The numbers a prediction at the harness's default epoch lights: the drawn entries of
// PredictionCycleTest.APredictionAtAFixedEpochDrawsKnownTicks, in board order.
constexpr char kLitAtEpoch[] = "2,7,8,9,10,12,15,17,20,21,22,23,25,28,29,30,31,33";

// Writes every report as a line, with the state it came in where the order matters: the ticks
// run before a prediction's end, and the numbers still lit when a hit is told (a hit comes
// before the prediction it starts, which clears the board).
class Reports {
 public:
  explicit Reports(LogicHarness& h) {
    FormLogic& logic = h.logic();
    ends_ = logic.cycle.OnPredictionEnd.Follow([this, &h](const PredictionEndReport& end) {
      std::string line = "end after " + std::to_string(h.ticks().size()) + " ticks:";
      for (std::size_t i = 0; i < end.lit.size(); ++i) {
        line += (i ? "," : " ") + std::to_string(end.lit[i]);
      }
      lines.push_back(line);
    });
    clears_ = logic.cycle.OnBoardCleared.Follow([this] { lines.push_back("cleared"); });
    hits_ = logic.tally.OnHit.Follow([this, &h](const HitReport& hit) {
      lines.push_back("hit " + (hit.number ? std::to_string(*hit.number) : "-") + ": " +
                      std::to_string(hit.hits) + " hits, gauge " +
                      std::to_string(hit.gaugePercent) + (hit.gaugeFull ? " full" : "") + ", " +
                      std::to_string(h.Lit().size()) + " lit");
    });
  }

  std::vector<std::string> lines;

 private:
  Report<PredictionEndReport>::Subscription ends_;
  Report<>::Subscription clears_;
  Report<HitReport>::Subscription hits_;
};

struct ReportCase {
  const char* name;
  // What happens before the reports are followed, and then what they are followed through.
  std::function<void(LogicHarness&)> before;
  std::function<void(LogicHarness&)> inputs;
  std::vector<std::string> expected;
};

void PrintTo(const ReportCase& c, std::ostream* os) {
  *os << c.name;
}

void Nothing(LogicHarness&) {}

void CompletePrediction(LogicHarness& h) {
  h.form().Prediction.Click();
  h.RunToEnd();
}

void WinClicks(LogicHarness& h, int times) {
  for (int i = 0; i < times; ++i) h.form().WinClick.Click();
}

class OutcomeReports : public ::testing::TestWithParam<ReportCase> {};

TEST_P(OutcomeReports, ComeOnceEachInTheirOrder) {
  const ReportCase& c = GetParam();
  LogicHarness h;
  c.before(h);
  Reports reports(h);
  c.inputs(h);
  EXPECT_EQ(reports.lines, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, OutcomeReports,
    ::testing::Values(
        ReportCase{"APredictionEndsOnItsLastTick",
                   Nothing,
                   CompletePrediction,
                   {std::string("end after 18 ticks: ") + kLitAtEpoch}},
        ReportCase{"AClickOnLitNumber29IsAHitOn29",
                   CompletePrediction,
                   [](LogicHarness& h) { h.logic().ClickNumber(29); },
                   {"hit 29: 1 hits, gauge 5, 18 lit"}},
        ReportCase{"TheWinClickCommandIsAHitOnNoNumber",
                   Nothing,
                   [](LogicHarness& h) { WinClicks(h, 1); },
                   {"hit -: 1 hits, gauge 5, 0 lit"}},
        ReportCase{"The19thHitLeavesTheGaugeShort",
                   [](LogicHarness& h) { WinClicks(h, 18); },
                   [](LogicHarness& h) { WinClicks(h, 1); },
                   {"hit -: 19 hits, gauge 95, 0 lit"}},
        ReportCase{"The20thHitFillsTheGauge",
                   [](LogicHarness& h) { WinClicks(h, 19); },
                   [](LogicHarness& h) { WinClicks(h, 1); },
                   {"hit -: 20 hits, gauge 100 full, 0 lit"}},
        ReportCase{"AHitPastFullKeepsTheGaugeFull",
                   [](LogicHarness& h) { WinClicks(h, 20); },
                   [](LogicHarness& h) { WinClicks(h, 1); },
                   {"hit -: 21 hits, gauge 100 full, 0 lit"}},
        // The prediction a hit starts ends like any other, on the 18th tick after the hit.
        ReportCase{
            "AHitsPredictionEndsToo",
            Nothing,
            [](LogicHarness& h) {
              WinClicks(h, 1);
              h.RunToEnd();
            },
            {"hit -: 1 hits, gauge 5, 0 lit", std::string("end after 18 ticks: ") + kLitAtEpoch}},
        ReportCase{"ClearFieldAfterAPredictionLeavesTheBoardCleared",
                   CompletePrediction,
                   [](LogicHarness& h) { h.form().ClearField.Click(); },
                   {"cleared"}},
        ReportCase{"ClearFieldOnAnUntouchedBoard",
                   Nothing,
                   [](LogicHarness& h) { h.form().ClearField.Click(); },
                   {"cleared"}},
        // The running phase fills the board again: no cleared board, and the prediction ends
        // with what was drawn after the clear (ticks 4 to 18).
        ReportCase{"ClearFieldDuringAPhaseLeavesNoClearedBoard",
                   [](LogicHarness& h) {
                     h.form().Prediction.Click();
                     h.RunUntilTickCount(3);
                   },
                   [](LogicHarness& h) {
                     h.form().ClearField.Click();
                     h.RunToEnd();
                   },
                   {"end after 18 ticks: 7,8,9,15,17,20,21,22,23,25,28,29,30,31,33"}},
        ReportCase{"ThePredictionCommandClearsAsAStep",
                   CompletePrediction,
                   [](LogicHarness& h) { h.form().Prediction.Click(); },
                   {}},
        ReportCase{"AClickOnAnUnlitNumberClearsAsAStep",
                   Nothing,
                   [](LogicHarness& h) { h.logic().ClickNumber(17); },
                   {}}),
    [](const ::testing::TestParamInfo<ReportCase>& row) { return row.param.name; });

}  // namespace
