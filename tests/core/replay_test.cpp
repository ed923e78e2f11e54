// The replay tool: its script reader, its run order, and the program's output and errors.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tools/replay/quote.h"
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
  std::vector<std::uint64_t> lines;
  for (const ScriptEvent& e : events) lines.push_back(e.line);
  EXPECT_EQ(lines, (std::vector<std::uint64_t>{2, 4, 1, 3}));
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
      EXPECT_EQ(e.line(), 2u);
      EXPECT_EQ(std::string(e.what()).rfind("line 2: ", 0), 0u) << e.what();
    }
  }
}

// A script can run to more lines than an int counts; the message still names the line.
TEST(ScriptTest, AnErrorNamesLinesPastTwoToThe32) {
  EXPECT_STREQ(ScriptError(4294967297, "unknown command 'x'").what(),
               "line 4294967297: unknown command 'x'");
}

TEST(QuoteTest, EscapesWhatATerminalWouldActOnAndCutsLongInput) {
  struct Case {
    std::string input;
    std::string quoted;
  };
  const std::vector<Case> cases = {
      {"fly", "'fly'"},
      {"", "''"},
      {"\x1B[2J\a", "'\\x1B[2J\\x07'"},
      {"a\tb\r\n", "'a\\tb\\r\\n'"},
      {std::string("a\0b", 3), "'a\\x00b'"},
      {"\x7F", "'\\x7F'"},
      {"back\\slash 'q'", "'back\\\\slash \\'q\\''"},
      // Valid UTF-8 stays; a C1 control is escaped byte by byte.
      {"gr\xC3\xBC\xC3\x9F \xE2\x82\xAC \xF0\x9F\x8E\xB2",
       "'gr\xC3\xBC\xC3\x9F \xE2\x82\xAC \xF0\x9F\x8E\xB2'"},
      {"\xC2\x9B", "'\\xC2\\x9B'"},
      // Direction controls, which would reorder the line, are escaped too (U+202A, U+202E,
      // U+2066, U+2069); their neighbours U+2029 and U+206A are not.
      {"a\xE2\x80\xAA\xE2\x80\xAE"
       "b",
       "'a\\xE2\\x80\\xAA\\xE2\\x80\\xAEb'"},
      {"\xE2\x81\xA6x\xE2\x81\xA9", "'\\xE2\\x81\\xA6x\\xE2\\x81\\xA9'"},
      {"\xE2\x80\xA9\xE2\x81\xAA", "'\xE2\x80\xA9\xE2\x81\xAA'"},
      // Invalid: a stray continuation, a cut sequence, an overlong form, a surrogate, past
      // U+10FFFF.
      {"\x80", "'\\x80'"},
      {"\xE2\x82", "'\\xE2\\x82'"},
      {"\xC0\xAF", "'\\xC0\\xAF'"},
      {"\xED\xA0\x80", "'\\xED\\xA0\\x80'"},
      {"\xF4\x90\x80\x80", "'\\xF4\\x90\\x80\\x80'"},
      // Cut after kMaxQuotedChars characters, not bytes.
      {std::string(kMaxQuotedChars, 'x'), "'" + std::string(kMaxQuotedChars, 'x') + "'"},
      {std::string(kMaxQuotedChars, 'x') + "y", "'" + std::string(kMaxQuotedChars, 'x') + "...'"},
      {std::string(kMaxQuotedChars + 5, '\n'), "'" +
                                                   [] {
                                                     std::string s;
                                                     for (std::size_t i = 0; i < kMaxQuotedChars;
                                                          ++i)
                                                       s += "\\n";
                                                     return s;
                                                   }() +
                                                   "...'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.quoted);
    EXPECT_EQ(QuoteInput(c.input), c.quoted);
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

// An entry with every character JSON escapes (but the line break, which ends an entry), and
// some that it does not (DEL, letters of two bytes, the line and paragraph separators, one of
// four bytes).
std::string EntryWithEscapes() {
  std::string entry = "\"q\" \\ \x7F gr\xC3\xBC\xC3\x9F \xE2\x80\xA8\xE2\x80\xA9 \xF0\x9F\x8E\xB2";
  for (char c = 1; c < 0x20; ++c) {
    if (c != '\n' && c != '\r') entry += c;
  }
  return entry + "\r.";
}

// The pools are written entry by entry, escaped byte for byte as JSON writes them.
TEST(ReplayTest, PoolEntriesAreWrittenAsJsonWritesThem) {
  const std::string entry = EntryWithEscapes();
  std::ostringstream out;
  Replay(Parse("0 text 6 " + entry + "\\n\\n" + entry + "\n"), {0, {}}, out);
  const std::string dumped = Json(entry).dump();
  EXPECT_NE(out.str().find("[[],[],[" + dumped + ",\"\"," + dumped + "]]}\n"), std::string::npos)
      << out.str();
  EXPECT_EQ(Json::parse(out.str())["pools"][2], Json({entry, "", entry}));
}

// A tick line writes its drawn entry as it is read, and is still the line JSON writes.
TEST(ReplayTest, TickLinesAreWrittenAsJsonWritesThem) {
  const std::string entry = EntryWithEscapes();
  std::ostringstream out;
  Replay(Parse("0 text 1 " + entry + "\n0 predict\n"), {0, {}}, out);
  std::istringstream lines(out.str());
  int ticks = 0;
  int drawn = 0;
  for (std::string line; std::getline(lines, line);) {
    const auto json = nlohmann::ordered_json::parse(line);
    if (!json.contains("tick")) continue;
    ++ticks;
    EXPECT_EQ(line, json.dump());
    if (json["drawn"] == entry) ++drawn;
  }
  EXPECT_EQ(ticks, 18);
  // Phase 1's pool holds the one entry, which its first draw takes.
  EXPECT_EQ(drawn, 1);
}

struct Result {
  int status;
  std::string out;
  std::string err;
};

// Runs the replay program through the shell with the given arguments and standard input.
// Shell commands in before run first, in the same shell.
Result RunProgram(const std::string& args, const std::string& input,
                  const std::string& before = "") {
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
      before + ZENTAVO_REPLAY_PATH + " <" + in + " >" + out + " 2>" + err + " " + args;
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
      {"--epoch 0 /nonexistent/script.txt", "", "cannot open '/nonexistent/script.txt'"},
      // Only an absent SCRIPT or "-" means standard input; an empty one names no file.
      {"--epoch 0 ''", "0 click 1\n", "cannot open ''"},
      {"--epoch 0 /", "", "cannot read '/'"},
      {"--epoch 0 '/nonexistent/a\nb'", "", "cannot open '/nonexistent/a\\nb'"},
      // Bad input is quoted with what a terminal would act on escaped, and cut when long.
      {"--epoch 0", "0 \x1B]0;owned\a\n", "line 1: unknown command '\\x1B]0;owned\\x07'"},
      {"--epoch 0", "\xFF\xFE click 1\n",
       "line 1: time must be a whole number of ms, got '\\xFF\\xFE'"},
      {"--epoch 0", "0 click 1" + std::string(5000, '0') + "\n",
       "line 1: board number must be 0-36, got '1" + std::string(kMaxQuotedChars - 1, '0') +
           "...'"},
      {"--epoch 0", "0 win \r\t\n", "line 1: unexpected '\\r\\t' after win"},
      {"--epoch '\x1B[31m'", "", "got '\\x1B[31m'"},
      {"--epoch 0 --until \"$(printf '9%.0s' $(seq 100))\"", "",
       "got '" + std::string(kMaxQuotedChars, '9') + "...'"},
      {"--epoch 0 --fr\"$(printf '\\033')\"ob", "", "--fr\\x1Bob"},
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

std::vector<Json> JsonLines(const std::string& text) {
  std::istringstream in(text);
  std::vector<Json> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
  return lines;
}

TEST(ReplayProgramTest, ListsOfAnySizeLoseExactlyTheirDrawnEntries) {
  // The long list once took minutes to print: every entry was found by a scan from the start.
  for (const int size : {12, 40000}) {
    SCOPED_TRACE(size);
    std::vector<std::string> list;
    std::string script = "0 text 1 ";
    for (int i = 1; i <= size; ++i) {
      list.push_back(std::to_string(i));
      script += (i > 1 ? "\\n" : "") + list.back();
    }
    const Result r = RunProgram("--epoch 1765843200", script + "\n0 predict\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<Json> lines = JsonLines(r.out);
    ASSERT_EQ(lines.size(), 19u);
    for (const Json& line : lines) {
      if (!line.contains("tick") || line["tick"] != 1) continue;
      const std::size_t index = line["index"];
      ASSERT_LT(index, list.size());
      EXPECT_EQ(line["drawn"], list[index]);
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    }
    EXPECT_EQ(list.size(), static_cast<std::size_t>(size) - 6);
    EXPECT_EQ(lines.back()["pools"][0], Json(list));
  }
}

// A script whose output (about 1 MB) is far more than a pipe or the output buffer holds.
std::string LongOutputScript() {
  std::string script;
  for (int i = 0; i < 1000; ++i) script += std::to_string(i * 2000) + " predict\n";
  return script;
}

TEST(ReplayProgramTest, OutputThatCannotBeWrittenFailsWithStatus1) {
  // Short output fails when it is flushed at the end; long output at the first full buffer.
  for (const std::string& script : {std::string("0 predict\n"), LongOutputScript()}) {
    SCOPED_TRACE(script.size());
    const Result r = RunProgram("--epoch 0 >/dev/full", script);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "zentavo-replay: cannot write the output: No space left on device\n");
  }
}

TEST(ReplayProgramTest, AReaderThatStopsEarlyEndsTheToolQuietly) {
  struct Case {
    const char* signalSetup;
    int status;
  };
  // By default SIGPIPE ends the tool at its next write, as it ends any filter; a caller that
  // ignores the signal gets status 1.
  const std::vector<Case> cases = {{"", 128 + SIGPIPE}, {"trap '' PIPE;", 1}};
  const std::string stem = ::testing::TempDir() + "replay_pipe_";
  std::ofstream(stem + "in") << LongOutputScript();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.signalSetup);
    const std::string command = std::string("{ ") + c.signalSetup + " " + ZENTAVO_REPLAY_PATH +
                                " --epoch 0 <" + stem + "in 2>" + stem + "err; echo $? >" + stem +
                                "status; } | head -c 10 >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream status(stem + "status");
    int code = -1;
    status >> code;
    EXPECT_EQ(code, c.status);
    std::ifstream err(stem + "err");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(err), {}), "");
  }
}

TEST(ReplayProgramTest, RunningOutOfMemoryFailsWithStatus2AndOneLine) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit allows";
#else
  // A 48 MB list does not fit under a 64 MB address-space limit.
  const Result r =
      RunProgram("--epoch 0", "0 text 1 " + std::string(48 << 20, '7') + "\n", "ulimit -v 65536;");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "zentavo-replay: out of memory\n");
#endif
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
