/*
 * Reports a normal start without consulting the environment or the desktop.
 */
#include "windowing/start_state.h"

StartState LauncherStartState() {
  return StartState::kNormal;
}
