/*
 * Needs no preparation on this platform and reports success at once.
 */
#include "ui/window_system.h"

bool PrepareWindowSystem() {
  return true;
}
