#include "windowing/window_system.h"

#include <cstdio>

#include "windowing/display_server.h"

bool PrepareWindowSystem() {
  // Only on X11 the window keeps its place and stays on top.
  if (SelectDisplayServer() != DisplayServer::kNoDisplay) return true;
  std::fprintf(stderr, "zentavo: no display to open the window on (DISPLAY is not set)\n");
  return false;
}
