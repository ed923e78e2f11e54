// The replay program as a user runs it: its output, exit statuses and errors through a shell.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tools/replay/quote.h"

namespace {

using Json = nlohmann::json;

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
