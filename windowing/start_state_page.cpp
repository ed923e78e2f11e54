#include "windowing/start_state.h"

StartState LauncherStartState() {
  // A page opens as it is: there is no launcher to ask for another state.
  return StartState::kNormal;
}
