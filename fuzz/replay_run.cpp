// A whole replay run from any script: the output is JSON lines, one per draw and a last one
// with the final state, whose pools are the lists' entries.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tools/replay/replay.h"
#include "tools/replay/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::vector<ScriptEvent> events;
  try {
    events = ParseScript(in);
  } catch (const ScriptError&) {
    return 0;
  }
  std::ostringstream out;
  Replay(std::move(events), {1765843200, {}}, out);
  std::istringstream lines(out.str());
  nlohmann::json last;
  for (std::string line; std::getline(lines, line);) {
    last = nlohmann::json::parse(line, nullptr, false);
    if (last.is_discarded()) __builtin_trap();
  }
  if (!last.contains("pools") || last["pools"].size() != 3) __builtin_trap();
  for (const auto& pool : last["pools"]) {
    for (const auto& entry : pool) {
      if (entry.get<std::string>().find('\n') != std::string::npos) __builtin_trap();
    }
  }
  return 0;
}
