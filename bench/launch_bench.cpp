// Time from launching the program to its first painted frame: the moment the window's banner
// shows on the X server. Runs the program several times and prints the median, minimum and
// maximum. Needs a display with a window manager (bench/run.sh provides one when there is
// none).
//
//   zentavo-bench-launch PROGRAM [RUNS]     (default 15 runs)

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr char kCaption[] = "Zentavo 1.5";

// Windows come and go while the program starts; requests about one that has gone fail, and
// are simply retried on the next poll.
int IgnoreXErrors(Display*, XErrorEvent*) {
  return 0;
}

std::optional<Window> FindWindow(Display* display, Window parent) {
  Window root = 0;
  Window parentOut = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, parent, &root, &parentOut, &children, &count)) return std::nullopt;
  std::optional<Window> found;
  for (unsigned i = 0; i < count && !found; ++i) {
    char* name = nullptr;
    if (XFetchName(display, children[i], &name) && name) {
      if (std::strcmp(name, kCaption) == 0) found = children[i];
      XFree(name);
    }
    if (!found) found = FindWindow(display, children[i]);
  }
  if (children) XFree(children);
  return found;
}

// Whether the banner (the client area's top 425 x 41 pixels) shows its green title yet.
bool BannerPainted(Display* display, Window window) {
  XImage* image = XGetImage(display, window, 0, 0, 425, 41, AllPlanes, ZPixmap);
  if (!image) return false;
  int green = 0;
  for (int y = 0; y < 41; ++y) {
    for (int x = 0; x < 425; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      if (((pixel >> 8) & 0xff) > 0x80) ++green;
    }
  }
  XDestroyImage(image);
  return green > 50;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s PROGRAM [RUNS]\n", argv[0]);
    return 2;
  }
  const int runs = argc > 2 ? std::max(1, std::stoi(argv[2])) : 15;
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "no display: run this under bench/run.sh\n");
    return 2;
  }
  XSetErrorHandler(IgnoreXErrors);

  std::vector<double> times;
  for (int run = 0; run < runs; ++run) {
    char* const args[] = {argv[1], nullptr};
    const Clock::time_point start = Clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[1], nullptr, nullptr, args, environ) != 0) {
      std::perror("posix_spawn");
      return 1;
    }
    std::optional<double> painted;
    while (!painted && Clock::now() - start < std::chrono::seconds(30)) {
      if (const std::optional<Window> window = FindWindow(display, DefaultRootWindow(display));
          window && BannerPainted(display, *window)) {
        painted = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    if (!painted) {
      std::fprintf(stderr, "run %d: no painted window within 30 s\n", run + 1);
      return 1;
    }
    times.push_back(*painted);
  }
  std::printf("launch to first painted frame over %d runs, ms: median %.1f  min %.1f  max %.1f\n",
              runs, Median(times), *std::min_element(times.begin(), times.end()),
              *std::max_element(times.begin(), times.end()));
  XCloseDisplay(display);
  return 0;
}
