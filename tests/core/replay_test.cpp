// The replay tool: its script reader and its run order.
#include <gtest/gtest.h>

#include <algorithm>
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

}  // namespace
