/*
 * Maps the show command in the process's start-up information to a start state.
 */
#include "windowing/start_state.h"

#include <windows.h>

StartState LauncherStartState() {
  STARTUPINFOW info{};
  info.cb = sizeof info;
  GetStartupInfoW(&info);
  // wShowWindow holds a meaningful value only when this flag is set.
  if (!(info.dwFlags & STARTF_USESHOWWINDOW)) return StartState::kNormal;
  switch (info.wShowWindow) {
    case SW_SHOWMAXIMIZED:
      return StartState::kMaximized;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
    case SW_FORCEMINIMIZE:
      return StartState::kMinimized;
    // Other commands, SW_HIDE among them, count as normal.
    default:
      return StartState::kNormal;
  }
}
