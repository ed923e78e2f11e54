// Prints where Windows has a top-level window, found by its title: its rectangle, frame
// included, and its client area's corner and size, in screen pixels:
//
//   window_place.exe TITLE
//   window 275 215 714 425 client 278 237 433 185
//
// Exits with 1 when no window has that title.
#include <windows.h>

#include <cstdio>

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fputs("usage: window_place.exe TITLE\n", stderr);
    return 2;
  }
  // Coordinates in the screen's own pixels, unscaled whatever the screen's ratio.
  SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  const HWND window = FindWindowW(nullptr, argv[1]);
  RECT frame;
  RECT client;
  POINT corner{0, 0};
  if (window == nullptr || !GetWindowRect(window, &frame) || !GetClientRect(window, &client) ||
      !ClientToScreen(window, &corner)) {
    std::fputs("no such window\n", stderr);
    return 1;
  }
  std::printf("window %ld %ld %ld %ld client %ld %ld %ld %ld\n", frame.left, frame.top, frame.right,
              frame.bottom, corner.x, corner.y, client.right, client.bottom);
  return 0;
}
