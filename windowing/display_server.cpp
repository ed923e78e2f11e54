/*
 * Picks a display server from four environment variables and hands the choice to Qt through
 * QT_QPA_PLATFORM. ChooseDisplayServer reads no environment and takes the connection test as a
 * function, so its result rests on its arguments alone. SelectDisplayServer supplies it with the
 * real variables and a real xcb connection attempt.
 */
#include "windowing/display_server.h"

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

std::string_view Variable(const char* name) {
  const char* value = std::getenv(name);
  // getenv gives null for an unset variable, and a string_view must not be built from null.
  return value ? value : "";
}

}  // namespace

DisplayServer ChooseDisplayServer(
    const SessionVariables& session,
    const std::function<bool(const std::string&)>& xDisplayReachable) {
  if (!session.qtQpaPlatform.empty()) return DisplayServer::kQtDefault;
  if (session.sessionType != "wayland" && session.waylandDisplay.empty()) {
    return session.display.empty() ? DisplayServer::kNoDisplay : DisplayServer::kQtDefault;
  }
  if (!session.display.empty() && xDisplayReachable(std::string(session.display))) {
    return DisplayServer::kX11;
  }
  return DisplayServer::kWayland;
}

bool XDisplayReachable(const std::string& display) {
  // xcb_connect returns a connection object even when it fails; it holds the error.
  xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
  const bool reachable = xcb_connection_has_error(connection) == 0;
  // Needed after a failed connection too, as it frees the object.
  xcb_disconnect(connection);
  return reachable;
}

DisplayServer SelectDisplayServer() {
  // The views point into the environment itself, so they are used before setenv changes it.
  const SessionVariables session{Variable("QT_QPA_PLATFORM"), Variable("DISPLAY"),
                                 Variable("WAYLAND_DISPLAY"), Variable("XDG_SESSION_TYPE")};
  const DisplayServer server = ChooseDisplayServer(session, XDisplayReachable);
  switch (server) {
    case DisplayServer::kQtDefault:
    case DisplayServer::kNoDisplay:
      break;
    case DisplayServer::kX11:
      setenv("QT_QPA_PLATFORM", "xcb", 1);
      break;
    case DisplayServer::kWayland:
      setenv("QT_QPA_PLATFORM", "wayland", 1);
      break;
  }
  return server;
}
