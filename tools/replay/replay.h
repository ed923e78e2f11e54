#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <vector>

#include "tools/replay/script.h"

struct ReplayOptions {
  // The clock's seconds at virtual time 0; the clock reads epoch + floor(ms / 1000).
  std::uint64_t epoch = 0;
  // Run only what is due at or before this ms.
  std::optional<std::uint64_t> until;
};

// Runs the form's logic in virtual time through the events, which must be sorted by time,
// until nothing is left to do (or until options.until). Writes one JSON line per phase tick
// and a final JSON line with the state of the board, the tally, the timers and the pools. The
// lists take their texts from the events, which are used up. Time is linear in the length of
// the events' texts and in their number, memory in the length of the texts: the final line is
// written as it is produced.
void Replay(std::vector<ScriptEvent> events, const ReplayOptions& options, std::ostream& out);
