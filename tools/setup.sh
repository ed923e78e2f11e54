#!/usr/bin/env bash
# Installs the Debian packages that Zentavo needs, in one of two sets:
#
#   setup.sh run    building and running the program (what tools/run.sh needs); Xvfb and
#                   openbox too when there is no display to open the window on
#   setup.sh test   everything: building, running, testing and packaging (the default)
#
# Idempotent: packages already present are left alone, and apt is not touched at all when
# nothing is missing.
set -euo pipefail
set_name=${1:-test}

run_packages=(
  # Build, with a compiler cache for the second build
  cmake ninja-build g++ pkg-config ccache
  # Libraries: the window's, the pictures' decoder, and the replay tool's JSON and arguments
  qt6-base-dev libjpeg62-turbo-dev libx11-dev libxcb1-dev nlohmann-json3-dev libcli11-dev
  # The translations: Qt Linguist's tools and their CMake functions for the program's texts,
  # gettext for the desktop entry's and metainfo's, and Qt's own texts in the same languages
  qt6-tools-dev qt6-l10n-tools gettext qt6-translations-l10n
  # A fresh machine may have no font at all; Qt then draws no text. Liberation Sans is the
  # form's font where "MS Sans Serif" is absent: Helvetica metrics, as the labels expect.
  fonts-dejavu-core fonts-liberation2
)
# Opening the window on a virtual display and taking its screenshot, where there is no display.
headless_packages=(xvfb xauth openbox xdotool x11-utils wmctrl imagemagick)
test_packages=(
  "${run_packages[@]}" "${headless_packages[@]}"
  qt6-base-dev-tools libqt6test6 libjpeg-turbo-progs
  libgtest-dev libbenchmark-dev
  # The artwork generator writes the scalable icon through Qt SVG
  qt6-svg-dev
  strace
  # The source checks: C++ format, shell scripts, Python format and lint
  clang-format shellcheck black flake8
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
  # The launch benchmark watches the screen through Xlib and its damage extension
  libxdamage-dev
  # A session bus with the accessibility bus, and AT-SPI's Python bindings, for the test that
  # reads the window as a screen reader does
  dbus at-spi2-core python3-pyatspi
  # The screen reader itself for the test of what it speaks; it runs with no speech
  # engine (speech-dispatcher and its Python client come as its dependencies, no synthesiser)
  orca
  # The translation catalogue check reads .po files through polib
  python3-polib
  # The German locale, in which the screen-reader tests run a second time
  locales
  # The fuzz targets: clang with libFuzzer and the sanitizers' runtimes
  clang libclang-rt-14-dev
  # Desktop integration checks, and building and checking the Debian package
  desktop-file-utils appstream dpkg-dev file
  build-essential debhelper lintian devscripts
)

case $set_name in
  run)
    packages=("${run_packages[@]}")
    [[ -n ${DISPLAY:-} ]] || packages+=("${headless_packages[@]}")
    ;;
  test)
    packages=("${test_packages[@]}")
    # Node.js and npm for the JavaScript tools below, from Debian where the machine has none.
    command -v npm >/dev/null || packages+=(nodejs npm)
    ;;
  *)
    echo "usage: setup.sh [run|test]" >&2
    exit 2
    ;;
esac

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

# The tests run the window and the screen reader in German as well, in the locale de_DE.UTF-8,
# which the C library has only once it is generated. Generated once.
if [[ $set_name == test ]] && ! locale -a | grep -qx 'de_DE.utf8'; then
  echo "setup: generating the locale de_DE.UTF-8"
  sudo_cmd=()
  [[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)$/\1/' /etc/locale.gen
  "${sudo_cmd[@]}" locale-gen
fi

# The JavaScript tools of the tests (the browser tests' driver and PNG reader, the linter and the
# formatter), from the npm registry as package-lock.json pins them, into node_modules. npm ci
# runs again only when node_modules was installed from another lockfile. puppeteer-core
# downloads no browser: the tests drive Debian's chromium.
if [[ $set_name == test ]]; then
  (
    cd "$(dirname "$0")/.."
    if ! sha256sum --status -c node_modules/.package-lock.sha256 2>/dev/null; then
      echo "setup: installing the npm packages of package-lock.json"
      PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund
      sha256sum package-lock.json >node_modules/.package-lock.sha256
    fi
  )
fi
