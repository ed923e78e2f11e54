// The replay tool's script reader on any bytes: it returns events in time order, each from a
// line of the script, or throws ScriptError, and nothing else.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "tools/replay/quote.h"
#include "tools/replay/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  try {
    const std::vector<ScriptEvent> events = ParseScript(in);
    for (std::size_t i = 0; i < events.size(); ++i) {
      const ScriptEvent& event = events[i];
      const bool inOrder = i == 0 || events[i - 1].ms < event.ms ||
                           (events[i - 1].ms == event.ms && events[i - 1].line < event.line);
      const bool numberInRange = event.kind == ScriptEvent::Kind::Text
                                     ? event.number >= 1 && event.number <= 6
                                     : event.number >= 0 && event.number <= 36;
      if (!inOrder || !numberInRange || event.line == 0 || event.ms > kMaxScriptMs ||
          !IsValidUtf8(event.text)) {
        __builtin_trap();
      }
    }
  } catch (const ScriptError& error) {
    // The message quotes input escaped: it is one line of valid UTF-8.
    const std::string message = error.what();
    if (message.find('\n') != std::string::npos || !IsValidUtf8(message)) __builtin_trap();
  }
  return 0;
}
