// The replay tool: its script reader, its run order, and the program's output and errors.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tools/replay/replay.h"
#include "tools/replay/script.h"

namespace {

using Json = nlohmann::json;

std::vector<ScriptEvent> Parse(const std::string& script) {
  std::istringstream in(script);
  return ParseScript(in);
}

std::vector<Json> RunLines(const std::string& script, std::uint64_t epoch,
                           std::optional<std::uint64_t> until = {}) {
  std::ostringstream out;
  Replay(Parse(script), {epoch, until}, out);
  std::vector<Json> lines;
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
  return lines;
}

TEST(ScriptTest, ReadsEveryCommand) {
  const auto events = Parse(
      "# a comment\n"
      "\n"
      "0 click 36\n"
      "5 predict\r\n"
      "5 clear\n"
      "9 win\n"
      "12 text 6 1\\n\\n2 \n"
      "13 text 1 \n");
  ASSERT_EQ(events.size(), 6u);
  EXPECT_EQ(events[0].kind, ScriptEvent::Kind::Click);
  EXPECT_EQ(events[0].number, 36);
  EXPECT_EQ(events[0].line, 3);
  EXPECT_EQ(events[1].kind, ScriptEvent::Kind::Predict);
  EXPECT_EQ(events[2].kind, ScriptEvent::Kind::Clear);
  EXPECT_EQ(events[3].kind, ScriptEvent::Kind::Win);
  EXPECT_EQ(events[4].kind, ScriptEvent::Kind::Text);
  EXPECT_EQ(events[4].number, 6);
  EXPECT_EQ(events[4].text, "1\n\n2 ");
  EXPECT_EQ(events[5].text, "");
}

TEST(ScriptTest, SortsByTimeKeepingFileOrderWithinOneMs) {
  const auto events = Parse("20 win\n10 clear\n20 predict\n10 click 3\n");
  std::vector<int> lines;
  for (const ScriptEvent& e : events) lines.push_back(e.line);
  EXPECT_EQ(lines, (std::vector<int>{2, 4, 1, 3}));
}

TEST(ScriptTest, RejectsBadLinesNamingTheLine) {
  const std::vector<std::string> bad = {
      "x click 1",
      "-1 click 1",
      "1.5 click 1",
      "0 click",
      "0 click 37",
      "0 click -1",
      "0 click 1 2",
      "0 jump",
      "0",
      "0 predict now",
      "0 text 7 x",
      "0 text 0 x",
      "0 text",
      "0 click 1x",
      "99999999999999999999 win",
      "9223372036854775808 win",
  };
  for (const std::string& line : bad) {
    SCOPED_TRACE(line);
    try {
      Parse("# header\n" + line + "\n");
      ADD_FAILURE() << "accepted";
    } catch (const ScriptError& e) {
      EXPECT_EQ(e.line(), 2);
      EXPECT_EQ(std::string(e.what()).rfind("line 2: ", 0), 0u) << e.what();
    }
  }
}

TEST(ReplayTest, EventsRunBeforeTicksDueAtTheSameMs) {
  // The clear at 100 comes before the first tick at 100, so that tick's draw survives it.
  const auto lines = RunLines("0 predict\n100 clear\n", 1765843200, 100);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["t"], 100);
  EXPECT_EQ(lines[1]["progress"], 1);
  EXPECT_EQ(lines[1]["lit"].size(), 1u);
}

TEST(ReplayTest, UntilStopsTheRunAndReportsThatTime) {
  const auto lines = RunLines("0 click 17\n300 win\n", 1765843200, 250);
  ASSERT_EQ(lines.size(), 3u);
  const Json& state = lines.back();
  EXPECT_EQ(state["t"], 250);
  EXPECT_EQ(state["hits"], 0);
  EXPECT_EQ(state["timers"][0], (Json{{"enabled", true}, {"interval", 71}, {"tag", 2}}));
}

TEST(ReplayTest, TextEventsReplaceAList) {
  const auto lines = RunLines("0 text 3 25\\n\\n30\n0 predict\n", 0);
  const Json& state = lines.back();
  EXPECT_EQ(state["pools"][2], Json::array());
  std::vector<std::string> phase3;
  for (const Json& line : lines) {
    if (line.contains("tick") && line["tick"] == 3) phase3.push_back(line["drawn"]);
  }
  std::sort(phase3.begin(), phase3.end());
  EXPECT_EQ(phase3, (std::vector<std::string>{"", "", "", "", "25", "30"}));
}

TEST(ReplayTest, TheClockWrapsModulo2To32) {
  EXPECT_EQ(RunLines("0 predict\n", 5), RunLines("0 predict\n", (std::uint64_t{1} << 32) + 5));
  EXPECT_NE(RunLines("0 predict\n", 5), RunLines("0 predict\n", 6));
}

TEST(ReplayTest, TicksDueTogetherRunTimer1BeforeTimer2) {
  // The restart at 726 puts phase 1's next tick on the same ms as one of phase 2's.
  const auto lines = RunLines("0 predict\n726 predict\n", 1765843200);
  ASSERT_GT(lines.size(), 11u);
  EXPECT_EQ(lines[9]["t"], 797);
  EXPECT_EQ(lines[9]["tick"], 1);
  EXPECT_EQ(lines[10]["t"], 797);
  EXPECT_EQ(lines[10]["tick"], 2);
}

TEST(ReplayTest, TheFinalLineKeepsItsKeysInOrderAndItsListsAsLists) {
  std::ostringstream out;
  Replay(Parse("0 text 4 1\\n2\n0 text 5 13\\n14\n0 text 6 25\\n26\n"), {0, {}}, out);
  const auto state = nlohmann::ordered_json::parse(out.str());
  std::vector<std::string> keys;
  for (const auto& item : state.items()) keys.push_back(item.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"t", "lit", "progress", "label2", "hits", "gauge",
                                            "gaugeColor", "timers", "pools"}));
  keys.clear();
  for (const auto& item : state["timers"][0].items()) keys.push_back(item.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"enabled", "interval", "tag"}));
  // Two-entry pools must not turn into an object.
  EXPECT_EQ(state["pools"],
            nlohmann::ordered_json::parse(R"([["1","2"],["13","14"],["25","26"]])"));
}

struct Result {
  int status;
  std::string out;
  std::string err;
};

// Runs the replay program through the shell with the given arguments and standard input.
Result RunProgram(const std::string& args, const std::string& input) {
  // Names of their own, so that tests running side by side do not share files.
  static int runs = 0;
  const std::string stem = ::testing::TempDir() + "replay_" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
                           std::to_string(runs++);
  const std::string in = stem + ".in";
  const std::string out = stem + ".out";
  const std::string err = stem + ".err";
  std::ofstream(in) << input;
  // Redirections first, so that one in args (such as closing standard input) comes last.
  const std::string command =
      std::string(ZENTAVO_REPLAY_PATH) + " <" + in + " >" + out + " 2>" + err + " " + args;
  const int raw = std::system(command.c_str());
  auto slurp = [](const std::string& path) {
    std::ifstream file(path);
    return std::string(std::istreambuf_iterator<char>(file), {});
  };
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(out), slurp(err)};
}

TEST(ReplayProgramTest, OneClickPrintsEighteenDrawsAndTheBoard) {
  const Result r = RunProgram("--epoch 1765843200", "0 click 17\n");
  ASSERT_EQ(r.status, 0) << r.err;
  std::istringstream in(r.out);
  std::vector<Json> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
  ASSERT_EQ(lines.size(), 19u);
  const Json& state = lines.back();
  int perRange[3] = {};
  for (const int n : state["lit"]) ++perRange[n <= 12 ? 0 : n <= 24 ? 1 : 2];
  EXPECT_EQ(perRange[0], 6);
  EXPECT_EQ(perRange[1], 6);
  EXPECT_EQ(perRange[2], 6);
  EXPECT_EQ(state["progress"], 18);
  EXPECT_EQ(state["gaugeColor"], "clGreen");
  // Keys come in a fixed order.
  EXPECT_EQ(r.out.rfind("{\"t\":100,\"tick\":1,\"interval\":100,\"index\":", 0), 0u);
  EXPECT_NE(r.out.find("{\"t\":1698,\"lit\":["), std::string::npos);
}

TEST(ReplayProgramTest, BadInputFailsWithStatus2AndNoOutput) {
  struct Case {
    std::string args;
    std::string input;
    std::string error;  // part of the one error line
  };
  const std::vector<Case> cases = {
      {"--epoch 0", "0 click 1\n1 fly\n", "line 2: unknown command 'fly'"},
      {"--epoch 0", "0 click 40\n", "line 1:"},
      {"", "0 click 1\n", "--epoch"},
      {"--epoch -1", "", "--epoch"},
      {"--epoch 9223372036854775808", "", "--epoch"},
      {"--epoch 0 --until soon", "", "--until"},
      {"--epoch 0 --frobnicate", "", "frobnicate"},
      {"--epoch 0 /nonexistent/script.txt", "", "cannot open /nonexistent/script.txt"},
      {"--epoch 0 /", "", "cannot read /"},
      {"--epoch 0 <&-", "", "cannot read standard input"},
      {"--epoch 0", "0 text 4 \xff\n", "line 1: the text is not valid UTF-8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args + " | " + c.input);
    const Result r = RunProgram(c.args, c.input);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
}

TEST(ReplayProgramTest, HelpAndVersionGoToStandardOutput) {
  const Result help = RunProgram("--help", "");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("Usage: zentavo-replay"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("--epoch"), std::string::npos);
  EXPECT_EQ(help.err, "");
  const Result version = RunProgram("--version", "");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "zentavo-replay 1.5.0\n");
}

TEST(ReplayProgramTest, ReadsAScriptFileAndTheLargestEpoch) {
  const std::string path = ::testing::TempDir() + "replay_script_largest_epoch.txt";
  std::ofstream(path) << "0 predict\n";
  const Result r = RunProgram("--epoch 9223372036854775807 " + path, "");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 19);
}

}  // namespace
