#pragma once

#include <span>

// How the launcher asks the window to open.
enum class StartState { kNormal, kMaximized, kMinimized };

// The start state from the program's arguments: the last of "--start=normal",
// "--start=maximized" and "--start=minimized"; launcherState when there is none. Every other
// argument is ignored. args excludes the program's own name.
StartState ParseStartState(std::span<const char* const> args, StartState launcherState);

// The start state the launcher asked for besides the arguments. On Windows that is how a
// shortcut's "Run" setting (normal window, minimised, maximised) reaches the program: in the
// start-up information Windows hands the process (start_state_windows.cpp). Linux launchers have
// no such thing: normal (start_state_linux.cpp); nor has a web page (start_state_page.cpp).
StartState LauncherStartState();
