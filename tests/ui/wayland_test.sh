#!/usr/bin/env bash
# Wayland session tests: runs the program in a headless Wayland compositor with Xwayland, its
# variables set as a Plasma session sets them.
#
#   wayland_test.sh CASE PROGRAM [COMPOSITOR]
#
# CASE is one of:
#   xwayland  DISPLAY names Xwayland's display: the window must be an X11 window there that
#             asks for its place (275, 215) and for staying on top; where the compositor's
#             X11 window manager grants them (kwin), it must stand there, on top.
#   wayland   no DISPLAY: the window must open as a Wayland surface and be painted.
# COMPOSITOR is weston (the default) or kwin (kwin_wayland).
set -euo pipefail
case_name=$1
program=$2
compositor=${3:-weston}

fail_context="$case_name on $compositor"
source "$(dirname "$0")/../../tools/window_lib.sh"

# What a failure shows: the compositor's last lines and the program's, without the requests
# it logs.
show_logs() {
  [[ ! -e $work/weston.log ]] || tail -n 20 "$work/weston.log" >&2
  [[ ! -e $work/kwin.log ]] || tail -n 20 "$work/kwin.log" >&2
  [[ ! -e $work/app.log ]] || grep -v '^\[' "$work/app.log" | tail -n 20 >&2
}
weston_pid=
# kwin runs in a process group of its own, with its session bus and Xwayland.
kwin_group=
end_on_exit weston_pid kwin_group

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
# shellcheck disable=SC2174 # /tmp is there: the mode is the new folder's own
[[ -d /tmp/.X11-unix ]] || mkdir -p -m 1777 /tmp/.X11-unix

case $compositor in
  weston)
    # --use-pixman draws the screen (the headless backend draws nothing by default) and --debug
    # allows weston-screenshooter to read it. The xwm-wm-x11 log scope records what X11 clients
    # ask of weston's X11 window manager. Xwayland itself starts on the first X client's
    # connection.
    weston --backend=headless-backend.so --use-pixman --debug --socket=wayland-test --xwayland \
      --idle-time=0 --logger-scopes=log,xwm-wm-x11 >"$work/weston.log" 2>&1 &
    weston_pid=$!
    weston_ready() {
      kill -0 "$weston_pid" 2>/dev/null || fail "weston ended"
      [[ -S $XDG_RUNTIME_DIR/wayland-test ]] && grep -q 'xserver listening on display' "$work/weston.log"
    }
    wait_until "weston did not start" weston_ready
    x_display=:$(grep -o 'xserver listening on display :[0-9]*' "$work/weston.log" | grep -o '[0-9]*$')
    ;;
  kwin)
    # The packaged kwin_wayland carries a file capability, which root in a container may not
    # take on, so it cannot be run; a copy carries none. kwin starts Xwayland itself and runs
    # the given program in the session once it is up: that program reports Xwayland's display.
    cp "$(command -v kwin_wayland)" "$work/kwin_wayland"
    # shellcheck disable=SC2016 # $DISPLAY is the session's, expanded by the script written here
    printf '#!/bin/sh\necho "$DISPLAY" >"%s/x-display"\nexec sleep 3600\n' "$work" >"$work/report"
    chmod +x "$work/report"
    setsid dbus-run-session -- "$work/kwin_wayland" --virtual --xwayland --no-lockscreen \
      --socket wayland-test --width 1280 --height 1024 "$work/report" >"$work/kwin.log" 2>&1 &
    kwin_pid=$!
    # shellcheck disable=SC2034 # ended on exit through its name (end_on_exit)
    kwin_group=-$kwin_pid
    kwin_ready() {
      kill -0 "$kwin_pid" 2>/dev/null || fail "kwin ended"
      [[ -S $XDG_RUNTIME_DIR/wayland-test && -s $work/x-display ]]
    }
    wait_until "kwin did not start" kwin_ready
    x_display=$(cat "$work/x-display")
    ;;
  *)
    fail "unknown compositor"
    ;;
esac
export WAYLAND_DISPLAY=wayland-test

program_alive() { kill -0 "$app_pid" 2>/dev/null || fail "the program ended"; }

case $case_name in
  xwayland)
    export DISPLAY=$x_display
    launch "$program"
    # The properties the program sets before it asks for the window to be mapped.
    xprop -id "$wid" WM_CLASS | grep -q '"zentavo", "zentavo"' ||
      fail "class: $(xprop -id "$wid" WM_CLASS)"
    hints=$(xprop -id "$wid" WM_NORMAL_HINTS)
    grep -q 'user specified location: 275, 215' <<<"$hints" || fail "place asked for: $hints"
    if [[ $compositor == weston ]]; then
      # Weston's window manager neither keeps windows on top nor places them where they ask, and
      # it rewrites _NET_WM_STATE on mapping; its log shows what the program asked for before
      # that.
      mapped() {
        program_alive
        grep -q "XCB_MAP_REQUEST (window $wid," "$work/weston.log"
      }
      wait_until "the window was never mapped" mapped
      map_request=$(grep "XCB_MAP_REQUEST (window $wid," "$work/weston.log")
      grep -q "433x185 @ 275,215)" <<<"$map_request" ||
        fail "not mapped at 275, 215 with 433 x 185: $map_request"
      # The last _NET_WM_STATE the window had before its map request: a log entry starts with
      # "[", and the atoms after the first continue on lines of their own.
      awk -v entry="window $wid, _NET_WM_STATE:" -v map="XCB_MAP_REQUEST (window $wid," '
        index($0, map) { exit }
        /^\[/ { state = index($0, entry) > 0; if (state) above = 0 }
        state && /_NET_WM_STATE_ABOVE/ { above = 1 }
        END { exit !above }' "$work/weston.log" ||
        fail "no _NET_WM_STATE_ABOVE asked for before mapping"
    else
      # kwin manages X11 windows as on X11: the window stands at its place, at its size, on top.
      mapped() {
        program_alive
        xwininfo -id "$wid" | grep -q IsViewable && xprop -id "$wid" _NET_FRAME_EXTENTS |
          grep -q '= '
      }
      wait_until "the window was never mapped" mapped
      xprop -id "$wid" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE ||
        fail "not on top: $(xprop -id "$wid" _NET_WM_STATE)"
      # The frame's top-left corner and the client's size, as "X,Y WxH".
      frame() {
        client_geometry && frame_extents
        echo "$((ox - frame_left)), $((oy - frame_top)) ${cw}x$ch"
      }
      tries=0
      until [[ $(frame) == "275, 215 433x185" ]]; do
        ((++tries < 100)) || fail "frame at and client size: $(frame)"
        sleep 0.1
      done
    fi
    ;;
  wayland)
    # libwayland prints the client's requests to stderr.
    WAYLAND_DEBUG=client "$program" >"$work/app.log" 2>&1 &
    app_pid=$!
    # The window is a toplevel surface with the program's title that has been given a picture.
    opened() {
      program_alive
      grep -q "xdg_toplevel@[0-9]*\.set_title(\"${form_title_pattern:1:-1}\")" "$work/app.log" &&
        grep -q 'wl_surface@[0-9]*\.attach(wl_buffer@' "$work/app.log"
    }
    wait_until "no Wayland window opened" opened
    # The screen shows the banner's bright green; only weston's screenshots can be taken here
    # (kwin's are for its own session's tools).
    if [[ $compositor == weston ]]; then
      # It is nowhere else on weston's desktop. The shell chooses the window's place, so the
      # whole screen is searched.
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
    fi
    ;;
  *)
    fail "unknown case"
    ;;
esac
# The program still runs: nothing failed after the window opened.
sleep 0.5
program_alive
echo "ok ($case_name on $compositor)"
