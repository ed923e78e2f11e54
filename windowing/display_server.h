#pragma once

#include <functional>
#include <string>
#include <string_view>

// The session's variables that decide which display server the window opens on. An empty
// value stands for an unset variable, as Qt itself reads them.
struct SessionVariables {
  std::string_view qtQpaPlatform;   // QT_QPA_PLATFORM: the Qt plugin the user chose.
  std::string_view display;         // DISPLAY: the X display.
  std::string_view waylandDisplay;  // WAYLAND_DISPLAY: the Wayland compositor's socket.
  std::string_view sessionType;     // XDG_SESSION_TYPE: "x11", "wayland", "tty", ...
};

// The display server the program asks Qt for; kQtDefault leaves the choice to Qt. kNoDisplay: there
// is no display to open the window on, and the program says so instead of starting Qt.
enum class DisplayServer { kQtDefault, kX11, kWayland, kNoDisplay };

// The window's place and its staying on top hold only on X11: Wayland lets a client choose
// neither. So in a Wayland session (XDG_SESSION_TYPE is "wayland" or WAYLAND_DISPLAY is set)
// the window asks for X11, served by Xwayland, whenever the X display accepts a connection,
// and for Wayland when there is none. A plugin the user chose always stands, and outside a
// Wayland session Qt opens on X11 by itself, where DISPLAY names one (kNoDisplay where it does
// not). xDisplayReachable(DISPLAY) is called only in a Wayland session with DISPLAY set and no
// plugin chosen, at most once.
DisplayServer ChooseDisplayServer(const SessionVariables& session,
                                  const std::function<bool(const std::string&)>& xDisplayReachable);

// Whether an X server accepts a client on display (a DISPLAY value such as ":0"), its
// authorisation included: connects and disconnects at once.
bool XDisplayReachable(const std::string& display);

// Reads the session's variables and, when ChooseDisplayServer picks a display server, sets
// QT_QPA_PLATFORM to it ("xcb" or "wayland"). Call before the application object is created.
// Returns ChooseDisplayServer's choice.
DisplayServer SelectDisplayServer();
