#include "bench/launch_watch.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

namespace {

constexpr std::chrono::seconds kFrameTimeout{30};

// Windows come and go while programs start and end; a request about one that has gone
// fails and is of no interest.
int IgnoreXErrors(Display*, XErrorEvent*) {
  return 0;
}

// The single 32-bit value of a window property (a PID or a window), or nothing.
std::optional<unsigned long> CardinalProperty(Display* display, Window window, const char* name,
                                              Atom type) {
  Atom actualType = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  std::optional<unsigned long> value;
  if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1, False, type,
                         &actualType, &format, &count, &after, &data) == Success &&
      data && format == 32 && count == 1) {
    value = *reinterpret_cast<unsigned long*>(data);
  }
  if (data) XFree(data);
  return value;
}

bool HasCaption(Display* display, Window window, const std::string& caption) {
  char* name = nullptr;
  if (!XFetchName(display, window, &name) || !name) return false;
  const bool same = caption == name;
  XFree(name);
  return same;
}

}  // namespace

LaunchWatch::LaunchWatch() : display_(XOpenDisplay(nullptr)) {
  if (!display_) throw std::runtime_error("no display");
  XSetErrorHandler(IgnoreXErrors);
  int errorBase = 0;
  if (!XDamageQueryExtension(display_, &damageEventBase_, &errorBase)) {
    XCloseDisplay(display_);
    throw std::runtime_error("the display has no damage extension");
  }

  // The backdrop lies below every other window; override-redirect keeps the window manager
  // from framing, raising or focusing it.
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  attributes.background_pixel = ClientImage::kBackdropRgb;
  const int screen = DefaultScreen(display_);
  backdrop_ = XCreateWindow(display_, Root(), 0, 0, DisplayWidth(display_, screen),
                            DisplayHeight(display_, screen), 0, CopyFromParent, InputOutput,
                            CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
  XMapWindow(display_, backdrop_);
  XLowerWindow(display_, backdrop_);
  XSelectInput(display_, Root(), SubstructureNotifyMask);
  XSync(display_, False);
}

LaunchWatch::~LaunchWatch() {
  XDestroyWindow(display_, backdrop_);
  XCloseDisplay(display_);
}

Launch LaunchWatch::Start(const std::string& path, const std::string& caption,
                          const FramePainted& painted) {
  Drain();
  Launch launch;
  const Clock::time_point start = Clock::now();
  launch.program = std::make_unique<RunningProgram>(path);
  const auto sinceStart = [start] {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  };

  // Every top-level window created from now on: the program's (its main window among them)
  // and the frame the window manager puts around it. Each is watched for being mapped and
  // for what is drawn into it.
  std::vector<Window> created;
  bool mapped = false;
  bool framed = false;
  const auto checkFrame = [&] {
    if (mapped && !framed && painted(Grab(launch.window))) {
      launch.framedMs = sinceStart();
      framed = true;
    }
  };
  while (!framed) {
    if (Clock::now() - start > kFrameTimeout) {
      throw std::runtime_error(path + " showed no full frame within 30 s");
    }
    if (launch.program->Exited()) throw std::runtime_error(path + " ended before its first frame");
    if (!XPending(display_)) {
      // Damage events lead to the frame; reading the window now and then is only a fallback.
      pollfd fd{ConnectionNumber(display_), POLLIN, 0};
      if (poll(&fd, 1, 20) == 0) checkFrame();
      continue;
    }
    XEvent event;
    XNextEvent(display_, &event);
    if (event.type == CreateNotify && event.xcreatewindow.parent == Root()) {
      const Window window = event.xcreatewindow.window;
      XSelectInput(display_, window, StructureNotifyMask);
      XDamageCreate(display_, window, XDamageReportNonEmpty);
      created.push_back(window);
    } else if (event.type == MapNotify && !mapped) {
      if (launch.window == 0) {
        for (const Window window : created) {
          if (CardinalProperty(display_, window, "_NET_WM_PID", XA_CARDINAL) ==
                  static_cast<unsigned long>(launch.program->Pid()) &&
              HasCaption(display_, window, caption)) {
            launch.window = window;
          }
        }
      }
      if (launch.window != 0 && Viewable(launch.window)) {
        launch.mappedMs = sinceStart();
        mapped = true;
        checkFrame();
      }
    } else if (event.type == damageEventBase_ + XDamageNotify) {
      const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
      XDamageSubtract(display_, damage.damage, None, None);
      if (damage.drawable == launch.window) checkFrame();
    }
  }
  return launch;
}

void LaunchWatch::Activate(XWindowId window) {
  const Clock::time_point start = Clock::now();
  bool asked = false;
  while (ActiveWindow() != window) {
    const Clock::duration waited = Clock::now() - start;
    if (waited > std::chrono::seconds(3)) throw std::runtime_error("the window is not active");
    if (!asked && waited > std::chrono::seconds(1)) {
      // A request from a pager (source 2), which window managers grant without question.
      XEvent request{};
      request.xclient.type = ClientMessage;
      request.xclient.window = window;
      request.xclient.message_type = XInternAtom(display_, "_NET_ACTIVE_WINDOW", False);
      request.xclient.format = 32;
      request.xclient.data.l[0] = 2;
      request.xclient.data.l[1] = CurrentTime;
      XSendEvent(display_, Root(), False, SubstructureRedirectMask | SubstructureNotifyMask,
                 &request);
      XFlush(display_);
      asked = true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

void LaunchWatch::Stop(Launch& launch) {
  launch.program->Stop();
  // The X server drops the windows as the connection closes; the window manager then
  // unmanages the frame. Let it finish so the next launch starts on a quiet display.
  XSync(display_, False);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  Drain();
}

XWindowId LaunchWatch::Root() const {
  return DefaultRootWindow(display_);
}

bool LaunchWatch::Viewable(XWindowId window) const {
  XWindowAttributes attributes;
  return XGetWindowAttributes(display_, window, &attributes) && attributes.map_state == IsViewable;
}

XWindowId LaunchWatch::ActiveWindow() const {
  return CardinalProperty(display_, Root(), "_NET_ACTIVE_WINDOW", XA_WINDOW).value_or(0);
}

ClientImage LaunchWatch::Grab(XWindowId window) const {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display_, window, &attributes)) {
    throw std::runtime_error("the window has gone");
  }
  XImage* image =
      XGetImage(display_, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
  if (!image) throw std::runtime_error("the window cannot be read");
  std::vector<std::uint32_t> rgb;
  rgb.reserve(static_cast<std::size_t>(attributes.width) * attributes.height);
  for (int y = 0; y < attributes.height; ++y) {
    for (int x = 0; x < attributes.width; ++x) {
      rgb.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0xffffff);
    }
  }
  XDestroyImage(image);
  return ClientImage(attributes.width, attributes.height, std::move(rgb));
}

void LaunchWatch::Drain() {
  XSync(display_, False);
  XEvent event;
  while (XPending(display_)) XNextEvent(display_, &event);
}
