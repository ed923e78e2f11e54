#include "windowing/window_system.h"

bool PrepareWindowSystem() {
  // The page has made its canvas, the screen, before the program starts.
  return true;
}
