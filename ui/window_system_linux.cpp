#include "ui/window_system.h"

#include <cstdio>

#include "ui/window_platform.h"

bool PrepareWindowSystem() {
  // Only on X11 the window keeps its place and stays on top.
  if (SelectWindowPlatform() != WindowPlatform::kNoDisplay) return true;
  std::fprintf(stderr, "zentavo: no display to open the window on (DISPLAY is not set)\n");
  return false;
}
