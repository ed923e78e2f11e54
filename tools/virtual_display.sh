# shellcheck shell=bash
# A private X server (Xvfb) with a window manager (openbox unless asked otherwise) on a free
# display, for the window tests and for running the program on a machine without a display.
# Source this file, call start_virtual_display (which exports DISPLAY and a private
# XDG_RUNTIME_DIR), and make sure stop_virtual_display runs on every exit, for example from an
# EXIT trap. find_window waits for a window on that display; window_geometry reads where a
# window is.
#
#   start_virtual_display [WIDTHxHEIGHT [WM]]
#
# WIDTHxHEIGHT is the screen's size in pixels (default 1280x1024). WM is the window manager:
# openbox (the default), xfwm4, kwin_x11, mutter, icewm or fluxbox.

start_virtual_display() {
  local size=${1:-1280x1024}
  vd_wm=${2:-openbox}
  vd_dir=$(mktemp -d)
  export XDG_RUNTIME_DIR=$vd_dir/runtime
  mkdir -m 700 "$XDG_RUNTIME_DIR"

  # Xvfb picks a free display number itself and writes it to fd 3 once it accepts clients.
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$vd_dir/display" \
    >"$vd_dir/xvfb.log" 2>&1 &
  vd_xvfb_pid=$!
  local tries=0
  until [[ -s $vd_dir/display ]]; do
    if ((++tries > 200)) || ! kill -0 "$vd_xvfb_pid" 2>/dev/null; then
      echo "virtual display: Xvfb did not start" >&2
      cat "$vd_dir/xvfb.log" >&2
      return 1
    fi
    sleep 0.05
  done
  DISPLAY=:$(head -n1 "$vd_dir/display")
  export DISPLAY

  # The window manager runs in a process group of its own, so that stopping it also stops the
  # session bus and whatever the bus started for it.
  local command ready=wm_check
  case $vd_wm in
    # openbox runs its --startup command once it has set itself up and manages windows.
    openbox) command=(openbox --sm-disable --startup "touch $vd_dir/wm-ready") ready=file ;;
    # xfwm4, kwin and mutter read their settings over a session bus; each gets a private one.
    xfwm4) command=(dbus-run-session -- xfwm4 --compositor=off --sm-client-disable) ;;
    kwin_x11) command=(dbus-run-session -- env QT_QPA_PLATFORM=xcb kwin_x11 --replace) ;;
    mutter) command=(dbus-run-session -- mutter --x11 --replace --sm-disable) ;;
    icewm) command=(icewm) ;;
    # fluxbox's own style draws a wallpaper through a helper that fails here with a message box;
    # the style overlay in its (private) home leaves the background alone.
    fluxbox)
      mkdir -p "$vd_dir/home/.fluxbox"
      echo "background: none" >"$vd_dir/home/.fluxbox/overlay"
      command=(fluxbox -rc "$vd_dir/fluxbox-init" -no-slit -no-toolbar)
      ;;
    *)
      echo "virtual display: unknown window manager $vd_wm" >&2
      return 1
      ;;
  esac
  # Each but openbox gets a home of its own, so that whatever settings it writes there stay
  # private to this display and every run starts from the window manager's defaults.
  local home=${HOME:-}
  if [[ $vd_wm != openbox ]]; then
    home=$vd_dir/home
    mkdir -p "$home"
  fi
  # A window mapped before the window manager manages windows can be left unmanaged, so wait
  # until it does: openbox says so through its startup command; the others once the root
  # window names their check window and that window carries the manager's name. mutter now
  # and then gives up at once on a busy machine, unable to open the display it was given; it
  # gets two more tries.
  local attempt
  for ((attempt = 1; attempt <= 3; ++attempt)); do
    HOME=$home setsid "${command[@]}" >"$vd_dir/wm.log" 2>&1 &
    vd_wm_pid=$!
    tries=0
    until vd_wm_ready "$ready"; do
      if ((++tries > 600)) || ! kill -0 "$vd_wm_pid" 2>/dev/null; then
        break
      fi
      sleep 0.05
    done
    vd_wm_ready "$ready" && vd_wm_shows_windows && return 0
    kill -- -"$vd_wm_pid" 2>/dev/null || true
    wait "$vd_wm_pid" 2>/dev/null || true
  done
  echo "virtual display: $vd_wm did not start" >&2
  cat "$vd_dir/wm.log" >&2
  return 1
}

vd_wm_ready() {
  if [[ $1 == file ]]; then
    [[ -e $vd_dir/wm-ready ]]
    return
  fi
  local check
  check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -o '0x[0-9a-f]*$') || return 1
  xprop -id "$check" _NET_WM_NAME 2>/dev/null | grep -q '= "'
}

# Whether a window mapped now is managed and shown: a compositing window manager (mutter)
# names its check window before it has set up its compositor and taken over the windows
# already there, and a window mapped meanwhile can end up on the screen at the wrong place or
# with its contents never shown. A probe window must get a frame and show its own pixels
# within 30 s.
vd_wm_shows_windows() {
  [[ $vd_wm != openbox ]] || return 0
  local probe_pid probe='' tries=0 shown=1
  xmessage -name vd_probe -geometry 200x50+10+10 -bg white probe >/dev/null 2>&1 &
  probe_pid=$!
  until [[ -n $probe ]] && xprop -id "$probe" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '= ' &&
    xwininfo -id "$probe" 2>/dev/null | grep -q IsViewable && window_geometry "$probe" &&
    import -window root -crop "150x10+$win_x+$win_y" "$vd_dir/probe.png" 2>/dev/null &&
    convert "$vd_dir/probe.png" -format '%[fx:mean]' info: | awk '{ exit !($1 > 0.5) }'; do
    if ((++tries > 300)); then
      shown=0
      break
    fi
    [[ -n $probe ]] || probe=$(xdotool search --classname '^vd_probe$' 2>/dev/null | head -n1)
    sleep 0.1
  done
  kill "$probe_pid" 2>/dev/null || true
  wait "$probe_pid" 2>/dev/null || true
  # The window manager has let the probe go once it no longer lists it.
  tries=0
  while xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -q "$(printf '0x%x' "${probe:-0}")"; do
    ((++tries < 50)) || break
    sleep 0.1
  done
  ((shown))
}

# Prints the first window that `xdotool search` finds with the given options, waiting up to
# 30 s for one; fails when none comes. A window manager makes and destroys windows of its own
# meanwhile, and xdotool gives up with an X error when one goes while it reads it, so each
# search that fails is made again.
find_window() {
  local tries=0 found=
  until found=$(xdotool search "$@" 2>/dev/null | head -n1) && [[ -n $found ]]; do
    ((++tries < 300)) || return 1
    sleep 0.1
  done
  echo "$found"
}

# Window ID's place on the screen and its size, without the window manager's frame: sets
# win_x, win_y, win_w and win_h. Fails when the window is gone.
# shellcheck disable=SC2034 # what it sets is for its callers
window_geometry() {
  local info
  info=$(xwininfo -id "$1" 2>/dev/null) || return 1
  read -r win_x win_y win_w win_h < <(awk '/Absolute upper-left X/ {x = $4}
    /Absolute upper-left Y/ {y = $4} /Width:/ {w = $2} /Height:/ {h = $2}
    END {print x, y, w, h}' <<<"$info")
}

stop_virtual_display() {
  if [[ -n ${vd_wm_pid:-} ]]; then
    kill -- -"$vd_wm_pid" 2>/dev/null || true
    wait "$vd_wm_pid" 2>/dev/null || true
  fi
  if [[ -n ${vd_xvfb_pid:-} ]]; then
    kill "$vd_xvfb_pid" 2>/dev/null || true
    wait "$vd_xvfb_pid" 2>/dev/null || true
  fi
  vd_wm_pid=
  vd_xvfb_pid=
  [[ -n ${vd_dir:-} ]] && rm -rf "$vd_dir"
  vd_dir=
}
