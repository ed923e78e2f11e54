#pragma once

#include <cstdint>
#include <istream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// One line of a replay script: at virtual time ms, do one thing a user could do.
struct ScriptEvent {
  enum class Kind {
    Click,    // a click on board number `number`
    Predict,  // perform the Prediction command
    Clear,    // perform the ClearField command
    Win,      // perform the WinClick command
    Text,     // replace the whole text of list Memo<number> with `text`
  };

  std::uint64_t ms = 0;
  Kind kind = Kind::Click;
  int number = 0;
  std::string text;
  std::uint64_t line = 0;  // 1-based line of the script it came from
};

// A script that cannot be read; line is 0 when no line is to blame.
class ScriptError : public std::runtime_error {
 public:
  ScriptError(std::uint64_t line, const std::string& message);
  std::uint64_t line() const { return line_; }

 private:
  std::uint64_t line_;
};

// The largest time a script or --until may name, in ms.
inline constexpr std::uint64_t kMaxScriptMs = 0x7FFFFFFFFFFFFFFF;

// Reads "MS COMMAND [ARGS]" lines; blank lines and lines starting with '#' are skipped.
// Returns the events sorted by time, in script order within one ms. Throws ScriptError. Time
// and memory are linear in the script's length: a text argument is kept once, as read.
std::vector<ScriptEvent> ParseScript(std::istream& in);

// Reads digits as a decimal number no larger than max into value. Returns false, leaving
// value alone, when digits is empty, holds anything but 0-9, or names a larger number.
bool ParseUnsigned(std::string_view digits, std::uint64_t max, std::uint64_t& value);
