#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "bench/client_image.h"
#include "bench/running_program.h"

// Xlib's types, kept out of this header: Xlib's macros clash with Qt's names.
struct _XDisplay;
using XWindowId = unsigned long;

// Decides whether a client area shows the window's first full frame.
using FramePainted = std::function<bool(const ClientImage&)>;

// A program launched by the watch, with the milliseconds from its launch to its window being
// mapped (the window and its frame viewable) and to its first full frame on screen.
struct Launch {
  std::unique_ptr<RunningProgram> program;
  XWindowId window = 0;
  double mappedMs = 0;
  double framedMs = 0;
};

// Launches programs on the X display and watches their main window come up. Needs a window
// manager (bench/run.sh runs openbox on Xvfb).
//
// Under the windows it lays a backdrop of one colour that no window of the program paints: a
// window's unpainted area shows it (Qt gives its windows no background of their own), so a
// frame counts as shown once the backdrop is gone from the client area. Paints are noticed
// through the X damage extension rather than by reading the screen over and over, which would
// slow the programs being measured.
class LaunchWatch {
 public:
  // Throws std::runtime_error without a display or its damage extension.
  LaunchWatch();
  ~LaunchWatch();
  LaunchWatch(const LaunchWatch&) = delete;
  LaunchWatch& operator=(const LaunchWatch&) = delete;

  // Starts the program and returns once its window whose caption is `caption` shows a frame
  // that `painted` accepts. Throws std::runtime_error when the program ends or shows no such
  // frame within 30 s.
  Launch Start(const std::string& path, const std::string& caption, const FramePainted& painted);

  // Returns once the window is the active one, asking the window manager to activate it if
  // it has not done so by itself within a second. Throws std::runtime_error when it fails.
  void Activate(XWindowId window);

  // Ends the program and waits until the X server has dropped its windows.
  void Stop(Launch& launch);

 private:
  using Clock = std::chrono::steady_clock;

  XWindowId Root() const;
  bool Viewable(XWindowId window) const;
  XWindowId ActiveWindow() const;
  ClientImage Grab(XWindowId window) const;
  // Reads everything the X server has sent so far and forgets it.
  void Drain();

  _XDisplay* display_ = nullptr;
  XWindowId backdrop_ = 0;
  int damageEventBase_ = 0;
};
