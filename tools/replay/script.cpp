/*
 * Turns script lines into events ordered by time. ParseScript reads each line into one buffer and
 * hands it to ParseLine, which takes words off the front with NextWord, checks numbers through
 * ParseUnsigned and builds one event; a text command takes over the buffer itself. The first bad
 * line ends the parse with a ScriptError, and no events are returned.
 */
#include "tools/replay/script.h"

#include <algorithm>

#include "tools/replay/quote.h"

namespace {

// Splits off the first space-separated word of rest; rest keeps what follows the single
// space after it.
std::string_view NextWord(std::string_view& rest) {
  // Without a space, find gives npos and the word is all of rest. Two spaces in a row yield an
  // empty word.
  const std::size_t space = rest.find(' ');
  const std::string_view word = rest.substr(0, space);
  rest = space == std::string_view::npos ? std::string_view{} : rest.substr(space + 1);
  return word;
}

// "\n" in a text argument stands for a line break. Works in place, the text only shrinking.
void Unescape(std::string& text) {
  std::size_t out = 0;
  for (std::size_t i = 0; i < text.size(); ++i, ++out) {
    // A backslash before any other character stays as it is, and so does one at the end of the
    // text.
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      text[out] = '\n';
      ++i;
    } else {
      text[out] = text[i];
    }
  }
  text.resize(out);
}

int ParseNumberArg(std::string_view word, int lowest, int highest, const char* what,
                   std::uint64_t line) {
  std::uint64_t value = 0;
  // ParseUnsigned enforces only the upper bound, so the lower one is checked here. Neither bound
  // may be negative, as both are cast to unsigned.
  if (!ParseUnsigned(word, static_cast<std::uint64_t>(highest), value) ||
      value < static_cast<std::uint64_t>(lowest)) {
    throw ScriptError(line, std::string(what) + " must be " + std::to_string(lowest) + "-" +
                                std::to_string(highest) + ", got " + QuoteInput(word));
  }
  return static_cast<int>(value);
}

// Takes text, the line, to keep a text argument without copying it.
ScriptEvent ParseLine(std::string& text, std::uint64_t line) {
  ScriptEvent event;
  event.line = line;
  std::string_view rest = text;
  const std::string_view ms = NextWord(rest);
  if (!ParseUnsigned(ms, kMaxScriptMs, event.ms)) {
    throw ScriptError(line, "time must be a whole number of ms, got " + QuoteInput(ms));
  }
  const std::string_view command = NextWord(rest);
  if (command == "text") {
    event.kind = ScriptEvent::Kind::Text;
    // NextWord drops just one space after the number; further spaces belong to the text.
    event.number = ParseNumberArg(NextWord(rest), 1, 6, "list number", line);
    // The list's text is what is left of the line, moved to the front of its own storage.
    text.erase(0, text.size() - rest.size());
    Unescape(text);
    if (!IsValidUtf8(text)) throw ScriptError(line, "the text is not valid UTF-8");
    event.text = std::move(text);
    return event;
  }
  if (command == "click") {
    event.kind = ScriptEvent::Kind::Click;
    event.number = ParseNumberArg(NextWord(rest), 0, 36, "board number", line);
  } else if (command == "predict") {
    event.kind = ScriptEvent::Kind::Predict;
  } else if (command == "clear") {
    event.kind = ScriptEvent::Kind::Clear;
  } else if (command == "win") {
    event.kind = ScriptEvent::Kind::Win;
  } else if (command.empty()) {
    throw ScriptError(line, "missing command after the time");
  } else {
    throw ScriptError(line, "unknown command " + QuoteInput(command));
  }
  // A single space after the last word is already gone with that word; a second one would be left
  // in rest and is refused.
  if (!rest.empty()) {
    throw ScriptError(line, "unexpected " + QuoteInput(rest) + " after " + std::string(command));
  }
  return event;
}

}  // namespace

ScriptError::ScriptError(std::uint64_t line, const std::string& message)
    : std::runtime_error(line > 0 ? "line " + std::to_string(line) + ": " + message : message),
      line_(line) {}

bool ParseUnsigned(std::string_view digits, std::uint64_t max, std::uint64_t& value) {
  if (digits.empty()) return false;
  std::uint64_t result = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return false;
    const auto digit = static_cast<std::uint64_t>(c - '0');
    // Keeps result * 10 + digit within max without overflowing. With max 36 and result 3, digit 6
    // passes as (36 - 6) / 10 is 3, while digit 7 gives 2 and fails. Testing digit > max first
    // keeps max - digit from wrapping.
    if (digit > max || result > (max - digit) / 10) return false;
    result = result * 10 + digit;
  }
  value = result;
  return true;
}

std::vector<ScriptEvent> ParseScript(std::istream& in) {
  std::vector<ScriptEvent> events;
  std::string text;
  for (std::uint64_t line = 1; std::getline(in, text); ++line) {
    // getline removes only the line feed, so the carriage return of a CRLF ending is still there.
    if (!text.empty() && text.back() == '\r') text.pop_back();
    // '#' counts only as the very first character; after a space, the line goes to ParseLine and
    // fails as a time.
    if (text.find_first_not_of(" \t") == std::string::npos || text.front() == '#') continue;
    // A text command leaves the buffer moved from, which is fine because getline clears it before
    // reading the next line.
    events.push_back(ParseLine(text, line));
  }
  // The loop ends alike at the end of input and on a read error; bad() tells the two apart.
  if (in.bad()) throw ScriptError(0, "cannot read the script");
  std::stable_sort(events.begin(), events.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.ms < b.ms; });
  return events;
}
