/*
 * Chooses between X11 and Wayland from the session's environment and a trial connection to the X
 * server, then hands the choice to Qt through QT_QPA_PLATFORM. Qt reads that variable when the
 * application object is constructed, so SelectWindowPlatform has to run earlier.
 */
#include "ui/window_platform.h"

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

std::string_view Variable(const char* name) {
  const char* value = std::getenv(name);
  // A string_view must not be built from null, so an unset variable reads as empty.
  return value ? value : "";
}

}  // namespace

WindowPlatform ChooseWindowPlatform(
    const SessionVariables& session,
    const std::function<bool(const std::string&)>& xDisplayReachable) {
  if (!session.qtQpaPlatform.empty()) return WindowPlatform::kQtDefault;
  if (session.sessionType != "wayland" && session.waylandDisplay.empty()) {
    return session.display.empty() ? WindowPlatform::kNoDisplay : WindowPlatform::kQtDefault;
  }
  // With both displays set, a reachable X server gives kX11 and an unreachable one kWayland.
  if (!session.display.empty() && xDisplayReachable(std::string(session.display))) {
    return WindowPlatform::kX11;
  }
  return WindowPlatform::kWayland;
}

bool XDisplayReachable(const std::string& display) {
  // xcb_connect returns a connection object even when it fails; it holds the error.
  xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
  const bool reachable = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  return reachable;
}

WindowPlatform SelectWindowPlatform() {
  // These views point into the environment, so don't read them after setenv.
  const SessionVariables session{Variable("QT_QPA_PLATFORM"), Variable("DISPLAY"),
                                 Variable("WAYLAND_DISPLAY"), Variable("XDG_SESSION_TYPE")};
  const WindowPlatform platform = ChooseWindowPlatform(session, XDisplayReachable);
  switch (platform) {
    case WindowPlatform::kQtDefault:
    case WindowPlatform::kNoDisplay:
      break;
    case WindowPlatform::kX11:
      setenv("QT_QPA_PLATFORM", "xcb", 1);
      break;
    case WindowPlatform::kWayland:
      setenv("QT_QPA_PLATFORM", "wayland", 1);
      break;
  }
  return platform;
}
