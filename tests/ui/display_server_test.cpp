#include "ui/window_platform.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <string>

namespace {

// A display no X server listens on.
constexpr char kDeadDisplay[] = ":31999";

struct PlatformCase {
  const char* name;
  SessionVariables session;
  bool reachable;  // What the X display probe answers.
  WindowPlatform platform;
  const char* probed;  // The display probed; empty when there must be no probe.
};

void PrintTo(const PlatformCase& c, std::ostream* os) {
  *os << c.name;
}

class ChooseWindowPlatformTest : public ::testing::TestWithParam<PlatformCase> {};

TEST_P(ChooseWindowPlatformTest, PrefersX11WhereTheSessionOffersIt) {
  const PlatformCase& c = GetParam();
  std::string probed;
  const auto probe = [&](const std::string& display) {
    EXPECT_TRUE(probed.empty()) << "probed twice";
    probed = display;
    return c.reachable;
  };
  EXPECT_EQ(ChooseWindowPlatform(c.session, probe), c.platform);
  EXPECT_EQ(probed, c.probed);
}

constexpr auto kDefault = WindowPlatform::kQtDefault;
constexpr auto kX11 = WindowPlatform::kX11;
constexpr auto kWayland = WindowPlatform::kWayland;
constexpr auto kNoDisplay = WindowPlatform::kNoDisplay;

// Columns of the session: QT_QPA_PLATFORM, DISPLAY, WAYLAND_DISPLAY, XDG_SESSION_TYPE.
INSTANTIATE_TEST_SUITE_P(
    Sessions, ChooseWindowPlatformTest,
    ::testing::Values(
        PlatformCase{"UserChoseX11", {"xcb", ":0", "wayland-0", "wayland"}, true, kDefault, ""},
        PlatformCase{
            "UserChoseWayland", {"wayland", ":0", "wayland-0", "wayland"}, true, kDefault, ""},
        PlatformCase{"UserChoseOffscreen", {"offscreen", "", "", ""}, false, kDefault, ""},
        PlatformCase{"WaylandWithXwayland", {"", ":1", "wayland-0", "wayland"}, true, kX11, ":1"},
        PlatformCase{"WaylandWithDeadX", {"", ":1", "wayland-0", "wayland"}, false, kWayland, ":1"},
        PlatformCase{"WaylandWithoutX", {"", "", "wayland-0", "wayland"}, true, kWayland, ""},
        PlatformCase{"WaylandTypeOnly", {"", ":1", "", "wayland"}, true, kX11, ":1"},
        PlatformCase{"WaylandTypeOnlyWithoutX", {"", "", "", "wayland"}, true, kWayland, ""},
        PlatformCase{"WaylandSocketOnly", {"", ":1", "wayland-0", ""}, true, kX11, ":1"},
        PlatformCase{
            "WaylandSocketOnlyDeadX", {"", ":1", "wayland-0", "tty"}, false, kWayland, ":1"},
        PlatformCase{"X11Session", {"", ":0", "", "x11"}, false, kDefault, ""},
        PlatformCase{"DisplayOnly", {"", ":0", "", ""}, false, kDefault, ""},
        PlatformCase{"NoDisplays", {"", "", "", "tty"}, true, kNoDisplay, ""},
        PlatformCase{"NothingSet", {"", "", "", ""}, true, kNoDisplay, ""},
        PlatformCase{"X11SessionWithoutDisplay", {"", "", "", "x11"}, true, kNoDisplay, ""}),
    [](const ::testing::TestParamInfo<PlatformCase>& row) { return row.param.name; });

TEST(XDisplayReachableTest, FailsWithoutAServer) {
  EXPECT_FALSE(XDisplayReachable(kDeadDisplay));
  EXPECT_FALSE(XDisplayReachable("not a display"));
}

// Sets or unsets the variables SelectWindowPlatform reads.
void SetSession(const char* platform, const char* display, const char* waylandDisplay) {
  const auto set = [](const char* name, const char* value) {
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  };
  set("QT_QPA_PLATFORM", platform);
  set("DISPLAY", display);
  set("WAYLAND_DISPLAY", waylandDisplay);
  set("XDG_SESSION_TYPE", "wayland");
}

std::string Platform() {
  const char* value = std::getenv("QT_QPA_PLATFORM");
  return value ? value : "(unset)";
}

TEST(SelectWindowPlatformTest, FallsBackToWaylandWhenTheXDisplayDoesNotAnswer) {
  SetSession(nullptr, kDeadDisplay, "wayland-0");
  SelectWindowPlatform();
  EXPECT_EQ(Platform(), "wayland");

  // An empty QT_QPA_PLATFORM chooses nothing, as for Qt itself.
  SetSession("", kDeadDisplay, "wayland-0");
  SelectWindowPlatform();
  EXPECT_EQ(Platform(), "wayland");
}

TEST(SelectWindowPlatformTest, KeepsThePlatformTheUserChose) {
  SetSession("offscreen", kDeadDisplay, "wayland-0");
  SelectWindowPlatform();
  EXPECT_EQ(Platform(), "offscreen");
}

}  // namespace
