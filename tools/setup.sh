#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Zentavo need.
# Idempotent: packages already present are left alone, and apt is not touched
# at all when nothing is missing.
set -euo pipefail

packages=(
  # Build
  cmake ninja-build g++ pkg-config
  # Libraries
  qt6-base-dev qt6-base-dev-tools libqt6test6
  libjpeg62-turbo-dev libjpeg-turbo-progs
  libgtest-dev libbenchmark-dev nlohmann-json3-dev libcli11-dev
  # The artwork generator writes the scalable icon through Qt SVG
  qt6-svg-dev
  fonts-dejavu-core
  # The form's font where "MS Sans Serif" is absent: Helvetica metrics, as the labels expect
  fonts-liberation2
  # A real display for the window tests and for running without one
  xvfb xauth openbox xdotool x11-utils wmctrl imagemagick strace
  # Xft.dpi in the X server's resources, for the window tests on screens above 1x
  x11-xserver-utils
  # Clipboard and primary-selection contents for the soak test
  xclip
  # The window managers of the common desktops for the window tests (Xfce, Plasma with its
  # window decoration, GNOME), the ones that let other programs resize any window (icewm,
  # fluxbox), and the private session bus the first three need
  xfwm4 kwin-x11 kwin-style-breeze mutter icewm fluxbox dbus-daemon
  # Headless Wayland compositors with Xwayland (weston, and kwin as Plasma runs it), and Qt's
  # Wayland platform, for the Wayland session test
  weston xwayland qt6-wayland kwin-wayland
  # The launch benchmark watches the screen through Xlib and its damage extension; the program
  # asks libxcb whether the X display answers
  libx11-dev libxdamage-dev libxcb1-dev
  # A session bus with the accessibility bus, and AT-SPI's Python bindings, for the test that
  # reads the window as a screen reader does
  dbus at-spi2-core python3-pyatspi
  # (test set) The screen reader itself for the test of what it speaks; it runs with no speech
  # engine (speech-dispatcher and its Python client come as its dependencies, no synthesiser)
  orca
  # The fuzz targets: clang with libFuzzer and the sanitizers' runtimes
  clang libclang-rt-14-dev
  # Desktop integration checks, and building and checking the Debian package
  desktop-file-utils appstream dpkg-dev file
  build-essential debhelper lintian devscripts
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  sudo_cmd=()
  [[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
