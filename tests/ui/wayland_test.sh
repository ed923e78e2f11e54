#!/usr/bin/env bash
# Wayland session tests: runs the program in a headless Wayland compositor (weston) with
# Xwayland, its variables set as a Plasma session sets them.
#
#   wayland_test.sh CASE PROGRAM
#
# CASE is one of:
#   xwayland  DISPLAY names Xwayland's display: the window must be an X11 window there that
#             asks for its place (275, 215) and for staying on top.
#   wayland   no DISPLAY: the window must open as a Wayland surface and be painted.
set -euo pipefail
case_name=$1
program=$2

work=$(mktemp -d)
weston_pid=
app_pid=
cleanup() {
  local pid
  for pid in $app_pid $weston_pid; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL ($case_name): $*" >&2
  [[ -e $work/weston.log ]] && tail -n 20 "$work/weston.log" >&2
  [[ -e $work/app.log ]] && grep -v '^\[' "$work/app.log" | tail -n 20 >&2
  exit 1
}

# Polls a command every 0.1 s until it succeeds; fails after about 30 s.
wait_until() {
  local what=$1 tries=0
  shift
  until "$@"; do
    ((++tries < 300)) || fail "$what"
    sleep 0.1
  done
}

# The session's variables as a Plasma session on Wayland sets them; no platform chosen.
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
export XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=KDE XDG_SESSION_DESKTOP=KDE
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

# Xwayland's sockets go into the X servers' shared folder, which exists only once some X server
# has run on this machine.
[[ -d /tmp/.X11-unix ]] || mkdir -p -m 1777 /tmp/.X11-unix

# --use-pixman draws the screen (the headless backend draws nothing by default) and --debug
# allows weston-screenshooter to read it. The xwm-wm-x11 log scope records what X11 clients ask
# of weston's X11 window manager. Xwayland itself starts on the first X client's connection.
weston --backend=headless-backend.so --use-pixman --debug --socket=wayland-test --xwayland \
  --idle-time=0 --logger-scopes=log,xwm-wm-x11 >"$work/weston.log" 2>&1 &
weston_pid=$!
weston_ready() {
  kill -0 "$weston_pid" 2>/dev/null || fail "weston ended"
  [[ -S $XDG_RUNTIME_DIR/wayland-test ]] && grep -q 'xserver listening on display' "$work/weston.log"
}
wait_until "weston did not start" weston_ready
x_display=:$(grep -o 'xserver listening on display :[0-9]*' "$work/weston.log" | grep -o '[0-9]*$')
export WAYLAND_DISPLAY=wayland-test

program_alive() { kill -0 "$app_pid" 2>/dev/null || fail "the program ended"; }

case $case_name in
  xwayland)
    export DISPLAY=$x_display
    "$program" >"$work/app.log" 2>&1 &
    app_pid=$!
    wid=$(timeout 30 xdotool search --sync --name '^Zentavo 1\.5$' | head -n1) ||
      fail "no X11 window on $DISPLAY"
    # Weston's window manager neither keeps windows on top nor places them where they ask, and it
    # rewrites _NET_WM_STATE on mapping; its log shows what the program asked for before that.
    mapped() {
      program_alive
      grep -q "XCB_MAP_REQUEST (window $wid," "$work/weston.log"
    }
    wait_until "the window was never mapped" mapped
    # The properties the program sets before it asks for the window to be mapped.
    xprop -id "$wid" WM_CLASS | grep -q '"zentavo", "zentavo"' ||
      fail "class: $(xprop -id "$wid" WM_CLASS)"
    hints=$(xprop -id "$wid" WM_NORMAL_HINTS)
    grep -q 'user specified location: 275, 215' <<<"$hints" || fail "place asked for: $hints"
    map_request=$(grep "XCB_MAP_REQUEST (window $wid," "$work/weston.log")
    grep -q "433x185 @ 275,215)" <<<"$map_request" ||
      fail "not mapped at 275, 215 with 433 x 185: $map_request"
    # The last _NET_WM_STATE the window had before its map request: a log entry starts with "[",
    # and the atoms after the first continue on lines of their own.
    awk -v entry="window $wid, _NET_WM_STATE:" -v map="XCB_MAP_REQUEST (window $wid," '
      index($0, map) { exit }
      /^\[/ { state = index($0, entry) > 0; if (state) above = 0 }
      state && /_NET_WM_STATE_ABOVE/ { above = 1 }
      END { exit !above }' "$work/weston.log" ||
      fail "no _NET_WM_STATE_ABOVE asked for before mapping"
    ;;
  wayland)
    # libwayland prints the client's requests to stderr.
    WAYLAND_DEBUG=client "$program" >"$work/app.log" 2>&1 &
    app_pid=$!
    # The window is a toplevel surface with the program's title that has been given a picture.
    opened() {
      program_alive
      grep -q 'xdg_toplevel@[0-9]*\.set_title("Zentavo 1\.5")' "$work/app.log" &&
        grep -q 'wl_surface@[0-9]*\.attach(wl_buffer@' "$work/app.log"
    }
    wait_until "no Wayland window opened" opened
    # The screen shows the banner's bright green (it is nowhere else on weston's desktop). The
    # shell chooses the window's place, so the whole screen is searched.
    painted() {
      program_alive
      rm -f "$work"/wayland-screenshot-*.png
      (cd "$work" && weston-screenshooter >/dev/null 2>&1) || return 1
      local green
      green=$(convert "$work"/wayland-screenshot-*.png -fuzz 30% -fill black +opaque lime \
        -format '%[fx:mean.g]' info:)
      awk -v g="$green" 'BEGIN { exit !(g > 0.0005) }'
    }
    wait_until "the window was never painted" painted
    ;;
  *)
    fail "unknown case"
    ;;
esac
# The program still runs: nothing failed after the window opened.
sleep 0.5
program_alive
echo "ok ($case_name)"
