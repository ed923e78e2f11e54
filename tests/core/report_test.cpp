// A report's followers: each told in the order it came, each ending only its own subscription,
// also while the report is being told, and a subscription outliving its report.
#include "engine/report.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Told = std::vector<std::string>;

// Follows report under a name: every report it is told adds "name:value" to told.
Report<int>::Subscription Follower(Report<int>& report, Told& told, const std::string& name) {
  return report.Follow(
      [&told, name](const int& value) { told.push_back(name + ":" + std::to_string(value)); });
}

TEST(ReportTest, EveryFollowerIsToldInTheOrderItCame) {
  Report<int> report;
  Told told;
  const auto a = Follower(report, told, "a");
  const auto b = Follower(report, told, "b");
  report.Tell(1);
  report.Tell(2);
  EXPECT_EQ(told, (Told{"a:1", "b:1", "a:2", "b:2"}));
}

TEST(ReportTest, AnEndedSubscriptionUnsubscribesItsFollowerOnly) {
  Report<int> report;
  Told told;
  auto a = Follower(report, told, "a");
  {
    const auto b = Follower(report, told, "b");
    report.Tell(1);
  }
  report.Tell(2);
  a.Reset();
  report.Tell(3);
  EXPECT_EQ(told, (Told{"a:1", "b:1", "a:2"}));
  EXPECT_FALSE(report.Followed());
}

TEST(ReportTest, AMovedSubscriptionKeepsItsFollowerAndAReplacedOneEnds) {
  Report<int> report;
  Told told;
  auto a = Follower(report, told, "a");
  Report<int>::Subscription kept = std::move(a);
  a.Reset();  // the moved-from subscription holds nothing to end
  report.Tell(1);
  kept = Follower(report, told, "b");  // a's subscription ends here
  report.Tell(2);
  EXPECT_EQ(told, (Told{"a:1", "b:2"}));
}

TEST(ReportTest, FollowersMayEndOrBeginSubscriptionsWhileTold) {
  Report<int> report;
  Told told;
  Report<int>::Subscription first;
  Report<int>::Subscription second;
  Report<int>::Subscription third;
  Report<int>::Subscription late;
  // The first follower ends its own subscription and the third's, and begins a fourth.
  first = report.Follow([&](const int& value) {
    told.push_back("first:" + std::to_string(value));
    first.Reset();
    third.Reset();
    late = Follower(report, told, "late");
  });
  second = Follower(report, told, "second");
  third = Follower(report, told, "third");
  report.Tell(1);
  report.Tell(2);
  EXPECT_EQ(told, (Told{"first:1", "second:1", "second:2", "late:2"}));
}

TEST(ReportTest, ASubscriptionMayOutliveItsReport) {
  Told told;
  Report<int>::Subscription outliving;
  {
    Report<int> report;
    outliving = Follower(report, told, "a");
    report.Tell(1);
  }
  outliving.Reset();
  EXPECT_EQ(told, (Told{"a:1"}));
}

TEST(ReportTest, AReportWithoutArgumentsTellsEachFollower) {
  Report<> report;
  int told = 0;
  EXPECT_FALSE(report.Followed());
  report.Tell();
  const auto a = report.Follow([&] { ++told; });
  const auto b = report.Follow([&] { told += 10; });
  EXPECT_TRUE(report.Followed());
  report.Tell();
  EXPECT_EQ(told, 11);
}

}  // namespace
