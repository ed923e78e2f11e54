/*
 * Reports success at once, as there is nothing to prepare here.
 */
#include "windowing/window_system.h"

bool PrepareWindowSystem() {
  return true;
}
