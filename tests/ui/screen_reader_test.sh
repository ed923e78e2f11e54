#!/usr/bin/env bash
# What a screen reader user hears: Orca itself, with no speech engine, in a session with a
# D-Bus session bus and the accessibility bus on a private X server with openbox. Orca's speech
# log (the logger it keeps for its own tests) holds every utterance it would speak;
# screen_reader_test.py starts the program and Orca in turn, plays the window from the keyboard
# and through AT-SPI, and reads the log.
#
#   screen_reader_test.sh PROGRAM [LANGUAGE]
#
# LANGUAGE is the user's language, en (the default) or de, for the program and Orca alike.
set -euo pipefail
program=$1
language=${2:-en}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/test_language.sh"
test_language "$language"

if [[ -z ${SCREEN_READER_TEST_SESSION:-} ]]; then
  # A private session bus, so that the test touches no bus of the machine's.
  exec env SCREEN_READER_TEST_SESSION=1 dbus-run-session -- bash "$0" "$@"
fi

fail_context="screen reader ($language)"
source "$here/../../tools/window_lib.sh"
start_accessibility_bus

# Debian's own Python, which has Orca and the AT-SPI bindings, whatever python3 comes first on
# PATH.
/usr/bin/python3 "$here/screen_reader_test.py" "$program" "$work" "$language"
