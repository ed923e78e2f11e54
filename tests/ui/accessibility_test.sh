#!/usr/bin/env bash
# The window as a screen reader finds it: the program in a session with a D-Bus session bus
# and the accessibility bus, on a private X server with openbox. The bus is switched on as a
# screen reader switches it on, and accessibility_test.py reads the tree through AT-SPI and
# performs the numbers' actions. The program must then close cleanly.
#
#   accessibility_test.sh CASE PROGRAM [LANGUAGE]
#
# CASE is reader_first (the screen reader runs before the program starts) or reader_later
# (it starts once the window is up). LANGUAGE is the user's language, en (the default) or de.
set -euo pipefail
case_name=$1
program=$2
language=${3:-en}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/test_language.sh"
test_language "$language"
export ACCESSIBILITY_TEST_LANGUAGE=$language

if [[ -z ${ACCESSIBILITY_TEST_SESSION:-} ]]; then
  # A private session bus, so that the test touches no bus of the machine's.
  exec env ACCESSIBILITY_TEST_SESSION=1 dbus-run-session -- bash "$0" "$@"
fi

fail_context="$case_name ($language)"
source "$here/../../tools/window_lib.sh"

# What a screen reader does when it starts: it tells the accessibility bus that it runs.
switch_reader_on() {
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status \
    string:ScreenReaderEnabled variant:boolean:true >/dev/null
}

start_accessibility_bus

[[ $case_name == reader_first ]] && switch_reader_on
launch "$program"
[[ $case_name == reader_later ]] && switch_reader_on

# Debian's own Python, which has the AT-SPI bindings, whatever python3 comes first on PATH.
/usr/bin/python3 "$here/accessibility_test.py" || fail "the accessible tree"

close_form
if grep -q -e "ERROR: AddressSanitizer" -e "ERROR: LeakSanitizer" -e "runtime error" \
  "$work/app.log"; then
  log_lines=+1 fail "the sanitizers reported errors"
fi
echo "PASS ($case_name, $language)"
