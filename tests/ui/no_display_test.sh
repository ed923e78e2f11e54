#!/usr/bin/env bash
# The program ($1) started where no display can show its window: each row gives the session's
# variables and the one line it must write to standard error before it exits with status 1,
# writing nothing else. Last, the messages held back while the platform opens must still show
# where it does open.
set -euo pipefail
program=$1
runtime=$(mktemp -d)
chmod 700 "$runtime"
trap 'rm -rf "$runtime"' EXIT

# A display no X server listens on, and a Wayland socket no compositor made.
dead_x=:31999
dead_wayland=zentavo-no-compositor

failures=0
# check NAME EXPECTED_LINE VARIABLE=VALUE...
check() {
  local name=$1 expected=$2
  shift 2
  local status=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE \
    XDG_RUNTIME_DIR="$runtime" "$@" "$program" >"$runtime/out" 2>"$runtime/err" </dev/null ||
    status=$?
  if [[ $status -ne 1 || -s $runtime/out || $(cat "$runtime/err") != "$expected" ]]; then
    echo "FAIL ($name): status $status, standard output:" >&2
    cat "$runtime/out" >&2
    echo "standard error:" >&2
    cat "$runtime/err" >&2
    echo "expected status 1 and on standard error only: $expected" >&2
    failures=$((failures + 1))
  fi
}

no_display="zentavo: no display to open the window on (DISPLAY is not set)"
check "nothing set" "$no_display"
check "text console" "$no_display" XDG_SESSION_TYPE=tty
check "X11 session without DISPLAY" "$no_display" XDG_SESSION_TYPE=x11
check "X display gone" "zentavo: cannot open the window: could not connect to display $dead_x" \
  DISPLAY=$dead_x
check "X11 chosen without DISPLAY" "zentavo: cannot open the window: could not connect to display " \
  QT_QPA_PLATFORM=xcb
check "Wayland and X both gone" \
  "zentavo: cannot open the window: Failed to create wl_display (No such file or directory)" \
  XDG_SESSION_TYPE=wayland DISPLAY=$dead_x WAYLAND_DISPLAY=$dead_wayland
check "platform missing" \
  'zentavo: cannot open the window: Could not find the Qt platform plugin "none" in ""' \
  QT_QPA_PLATFORM=none

# Where the platform opens, what Qt logged meanwhile still reaches standard error, once. The
# offscreen platform needs no display; the program runs until the timeout ends it.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=offscreen \
  QT_SCALE_FACTOR_ROUNDING_POLICY=bogus timeout 3 "$program" >/dev/null 2>"$runtime/err" ||
  status=$?
if [[ $status -ne 124 ]] || [[ $(grep -c 'Unknown scale factor rounding policy: bogus' "$runtime/err") -ne 1 ]]; then
  echo "FAIL (a message logged at start): status $status, standard error:" >&2
  cat "$runtime/err" >&2
  failures=$((failures + 1))
fi

if ((failures)); then
  exit 1
fi
echo "no_display: ok"
