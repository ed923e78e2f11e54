#pragma once

#include <QString>
#include <span>

// How the launcher asks the window to open.
enum class StartState { kNormal, kMaximized, kMinimized };

// The start state from the program's arguments: the last of "--start=normal",
// "--start=maximized" and "--start=minimized"; normal when there is none. Every other argument
// is ignored. args excludes the program's own name.
StartState ParseStartState(std::span<const char* const> args);

// The application's title, from the program file's path: its name without folder and
// extension, every character after the first in lower case ("/opt/bin/ZenTavo.exe" ->
// "Zentavo", "zentavo" stays "zentavo").
QString ApplicationTitle(const QString& programPath);
