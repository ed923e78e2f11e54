#include "tools/replay/script.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "tools/replay/quote.h"

namespace {

// Splits off the first space-separated word of rest; rest keeps what follows the single
// space after it.
std::string NextWord(std::string& rest) {
  const std::size_t space = rest.find(' ');
  std::string word = rest.substr(0, space);
  rest = space == std::string::npos ? std::string{} : rest.substr(space + 1);
  return word;
}

// "\n" in a text argument stands for a line break.
std::string Unescape(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

// The replay tool writes list text as JSON strings, which must be UTF-8.
bool IsValidUtf8(const std::string& text) {
  try {
    (void)nlohmann::json(text).dump();
    return true;
  } catch (const nlohmann::json::type_error&) {
    return false;
  }
}

int ParseNumberArg(const std::string& word, int lowest, int highest, const char* what, int line) {
  std::uint64_t value = 0;
  if (!ParseUnsigned(word, static_cast<std::uint64_t>(highest), value) ||
      value < static_cast<std::uint64_t>(lowest)) {
    throw ScriptError(line, std::string(what) + " must be " + std::to_string(lowest) + "-" +
                                std::to_string(highest) + ", got " + QuoteInput(word));
  }
  return static_cast<int>(value);
}

ScriptEvent ParseLine(std::string rest, int line) {
  ScriptEvent event;
  event.line = line;
  const std::string ms = NextWord(rest);
  if (!ParseUnsigned(ms, kMaxScriptMs, event.ms)) {
    throw ScriptError(line, "time must be a whole number of ms, got " + QuoteInput(ms));
  }
  const std::string command = NextWord(rest);
  if (command == "text") {
    event.kind = ScriptEvent::Kind::Text;
    event.number = ParseNumberArg(NextWord(rest), 1, 6, "list number", line);
    event.text = Unescape(rest);
    if (!IsValidUtf8(event.text)) throw ScriptError(line, "the text is not valid UTF-8");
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
  if (!rest.empty()) {
    throw ScriptError(line, "unexpected " + QuoteInput(rest) + " after " + command);
  }
  return event;
}

}  // namespace

ScriptError::ScriptError(int line, const std::string& message)
    : std::runtime_error(line > 0 ? "line " + std::to_string(line) + ": " + message : message),
      line_(line) {}

bool ParseUnsigned(const std::string& digits, std::uint64_t max, std::uint64_t& value) {
  if (digits.empty()) return false;
  std::uint64_t result = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return false;
    const auto digit = static_cast<std::uint64_t>(c - '0');
    if (digit > max || result > (max - digit) / 10) return false;
    result = result * 10 + digit;
  }
  value = result;
  return true;
}

std::vector<ScriptEvent> ParseScript(std::istream& in) {
  std::vector<ScriptEvent> events;
  std::string text;
  for (int line = 1; std::getline(in, text); ++line) {
    if (!text.empty() && text.back() == '\r') text.pop_back();
    if (text.find_first_not_of(" \t") == std::string::npos || text.front() == '#') continue;
    events.push_back(ParseLine(text, line));
  }
  if (in.bad()) throw ScriptError(0, "cannot read the script");
  std::stable_sort(events.begin(), events.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.ms < b.ms; });
  return events;
}
