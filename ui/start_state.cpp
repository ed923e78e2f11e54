/*
 * Derives the window's start state from the arguments and the application's title from a path.
 */
#include "ui/start_state.h"

#include <QFileInfo>
#include <string_view>

StartState ParseStartState(std::span<const char* const> args) {
  StartState state = StartState::kNormal;
  for (const std::string_view arg : args) {
    if (arg == "--start=normal") state = StartState::kNormal;
    if (arg == "--start=maximized") state = StartState::kMaximized;
    if (arg == "--start=minimized") state = StartState::kMinimized;
  }
  return state;
}

QString ApplicationTitle(const QString& programPath) {
  // Only the last extension goes: "My.App.exe" gives "My.App" here and "My.app" below.
  const QString name = QFileInfo(programPath).completeBaseName();
  return name.left(1) + name.mid(1).toLower();
}
