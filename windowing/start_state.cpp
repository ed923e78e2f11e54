/*
 * Scans the arguments to the end, each match overwriting the state, so "--start=maximized
 * --start=normal" gives kNormal.
 */
#include "windowing/start_state.h"

#include <string_view>

StartState ParseStartState(std::span<const char* const> args, StartState launcherState) {
  StartState state = launcherState;
  for (const std::string_view arg : args) {
    if (arg == "--start=normal") state = StartState::kNormal;
    if (arg == "--start=maximized") state = StartState::kMaximized;
    if (arg == "--start=minimized") state = StartState::kMinimized;
  }
  return state;
}
