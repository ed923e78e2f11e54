#!/usr/bin/env bash
# What a screen reader user hears: Orca itself, with no speech engine, in a session with a
# D-Bus session bus and the accessibility bus on a private X server with openbox. Orca's debug
# log holds every utterance it would speak; screen_reader_test.py starts the program and Orca
# in turn, plays the window from the keyboard and through AT-SPI, and reads the log.
#
#   screen_reader_test.sh PROGRAM
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)

if [[ -z ${SCREEN_READER_TEST_SESSION:-} ]]; then
  # A private session bus, so that the test touches no bus of the machine's.
  exec env SCREEN_READER_TEST_SESSION=1 dbus-run-session -- bash "$0" "$@"
fi

source "$here/../../tools/virtual_display.sh"
work=$(mktemp -d)
cleanup() {
  stop_virtual_display
  rm -rf "$work"
}
trap cleanup EXIT

start_virtual_display
# The session bus starts the accessibility bus (at-spi-bus-launcher) when first asked for it.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
  >/dev/null || {
  echo "FAIL: the accessibility bus did not start" >&2
  exit 1
}

# Debian's own Python, which has Orca and the AT-SPI bindings, whatever python3 comes first on
# PATH.
/usr/bin/python3 "$here/screen_reader_test.py" "$program" "$work"
