/*
 * Checks the choice between X11, Wayland and Qt's own default at two levels. A table of sessions
 * drives ChooseDisplayServer with a fake probe, so neither the real environment nor a running
 * server affects those rows. The remaining tests call the real probe and SelectDisplayServer,
 * which reads the process's environment and leaves its choice in QT_QPA_PLATFORM. That environment
 * outlives a test, so each SelectDisplayServer call is preceded by SetSession, which resets all
 * four variables.
 */
#include "windowing/display_server.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <string>

namespace {

// A display no X server listens on.
constexpr char kDeadDisplay[] = ":31999";

struct SessionCase {
  const char* name;
  SessionVariables session;
  // Matters only if the probe is called; rows that expect no probe still have to fill it in.
  bool reachable;  // What the X display probe answers.
  DisplayServer server;
  const char* probed;  // The display probed; empty when there must be no probe.
};

// GoogleTest finds this by argument-dependent lookup and prints a failing row by its name instead
// of its raw bytes.
void PrintTo(const SessionCase& c, std::ostream* os) {
  *os << c.name;
}

class ChooseDisplayServerTest : public ::testing::TestWithParam<SessionCase> {};

TEST_P(ChooseDisplayServerTest, PrefersX11WhereTheSessionOffersIt) {
  const SessionCase& c = GetParam();
  std::string probed;
  const auto probe = [&](const std::string& display) {
    // A first probe leaves its display name in probed, so a second call finds it non-empty and
    // fails the test.
    EXPECT_TRUE(probed.empty()) << "probed twice";
    probed = display;
    return c.reachable;
  };
  EXPECT_EQ(ChooseDisplayServer(c.session, probe), c.server);
  // Has to follow the call above, during which the lambda fills probed. For WaylandWithDeadX it
  // holds ":1", and the false answer leads to kWayland.
  EXPECT_EQ(probed, c.probed);
}

constexpr auto kDefault = DisplayServer::kQtDefault;
constexpr auto kX11 = DisplayServer::kX11;
constexpr auto kWayland = DisplayServer::kWayland;
constexpr auto kNoDisplay = DisplayServer::kNoDisplay;

// Columns of the session: QT_QPA_PLATFORM, DISPLAY, WAYLAND_DISPLAY, XDG_SESSION_TYPE.
INSTANTIATE_TEST_SUITE_P(
    Sessions, ChooseDisplayServerTest,
    ::testing::Values(
        SessionCase{"UserChoseX11", {"xcb", ":0", "wayland-0", "wayland"}, true, kDefault, ""},
        SessionCase{
            "UserChoseWayland", {"wayland", ":0", "wayland-0", "wayland"}, true, kDefault, ""},
        SessionCase{"UserChoseOffscreen", {"offscreen", "", "", ""}, false, kDefault, ""},
        SessionCase{"WaylandWithXwayland", {"", ":1", "wayland-0", "wayland"}, true, kX11, ":1"},
        SessionCase{"WaylandWithDeadX", {"", ":1", "wayland-0", "wayland"}, false, kWayland, ":1"},
        SessionCase{"WaylandWithoutX", {"", "", "wayland-0", "wayland"}, true, kWayland, ""},
        SessionCase{"WaylandTypeOnly", {"", ":1", "", "wayland"}, true, kX11, ":1"},
        SessionCase{"WaylandTypeOnlyWithoutX", {"", "", "", "wayland"}, true, kWayland, ""},
        SessionCase{"WaylandSocketOnly", {"", ":1", "wayland-0", ""}, true, kX11, ":1"},
        SessionCase{
            "WaylandSocketOnlyDeadX", {"", ":1", "wayland-0", "tty"}, false, kWayland, ":1"},
        SessionCase{"X11Session", {"", ":0", "", "x11"}, false, kDefault, ""},
        SessionCase{"DisplayOnly", {"", ":0", "", ""}, false, kDefault, ""},
        SessionCase{"NoDisplays", {"", "", "", "tty"}, true, kNoDisplay, ""},
        SessionCase{"NothingSet", {"", "", "", ""}, true, kNoDisplay, ""},
        SessionCase{"X11SessionWithoutDisplay", {"", "", "", "x11"}, true, kNoDisplay, ""}),
    [](const ::testing::TestParamInfo<SessionCase>& row) { return row.param.name; });

TEST(XDisplayReachableTest, FailsWithoutAServer) {
  EXPECT_FALSE(XDisplayReachable(kDeadDisplay));
  EXPECT_FALSE(XDisplayReachable("not a display"));
}

// Sets or unsets the variables SelectDisplayServer reads.
void SetSession(const char* plugin, const char* display, const char* waylandDisplay) {
  const auto set = [](const char* name, const char* value) {
    // Null removes the variable, while "" sets it to an empty value; the fallback test needs both
    // states.
    if (value) {
      // The 1 makes setenv overwrite, so a "wayland" left by an earlier SelectDisplayServer cannot
      // satisfy the next expectation.
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  };
  set("QT_QPA_PLATFORM", plugin);
  set("DISPLAY", display);
  set("WAYLAND_DISPLAY", waylandDisplay);
  set("XDG_SESSION_TYPE", "wayland");
}

std::string QtPlugin() {
  const char* value = std::getenv("QT_QPA_PLATFORM");
  // A std::string must not be built from the null that getenv returns for an unset variable.
  return value ? value : "(unset)";
}

TEST(SelectDisplayServerTest, FallsBackToWaylandWhenTheXDisplayDoesNotAnswer) {
  SetSession(nullptr, kDeadDisplay, "wayland-0");
  SelectDisplayServer();
  EXPECT_EQ(QtPlugin(), "wayland");

  // An empty QT_QPA_PLATFORM chooses nothing, as for Qt itself.
  SetSession("", kDeadDisplay, "wayland-0");
  SelectDisplayServer();
  EXPECT_EQ(QtPlugin(), "wayland");
}

TEST(SelectDisplayServerTest, KeepsThePluginTheUserChose) {
  // With this dead display and Wayland socket an unset plugin would become "wayland", so
  // "offscreen" surviving shows that the user's choice wins.
  SetSession("offscreen", kDeadDisplay, "wayland-0");
  SelectDisplayServer();
  EXPECT_EQ(QtPlugin(), "offscreen");
}

}  // namespace
