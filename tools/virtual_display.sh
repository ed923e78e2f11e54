# A private X server (Xvfb) with the openbox window manager on a free display, for the window
# tests and for running the program on a machine without a display. Source this file, call
# start_virtual_display (which exports DISPLAY and a private XDG_RUNTIME_DIR), and make sure
# stop_virtual_display runs on every exit, for example from an EXIT trap.
#
#   start_virtual_display [WIDTHxHEIGHT]     (default 1280x1024, the screen's size in pixels)

start_virtual_display() {
  local size=${1:-1280x1024}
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
  export DISPLAY=:$(head -n1 "$vd_dir/display")

  # openbox runs its --startup command once it has set itself up and manages windows; a
  # window mapped earlier than that can be left unmanaged, so wait for it.
  openbox --sm-disable --startup "touch $vd_dir/openbox-ready" >"$vd_dir/openbox.log" 2>&1 &
  vd_openbox_pid=$!
  tries=0
  until [[ -e $vd_dir/openbox-ready ]]; do
    if ((++tries > 200)) || ! kill -0 "$vd_openbox_pid" 2>/dev/null; then
      echo "virtual display: openbox did not start" >&2
      cat "$vd_dir/openbox.log" >&2
      return 1
    fi
    sleep 0.05
  done
}

stop_virtual_display() {
  local pid
  for pid in ${vd_openbox_pid:-} ${vd_xvfb_pid:-}; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  vd_openbox_pid=
  vd_xvfb_pid=
  [[ -n ${vd_dir:-} ]] && rm -rf "$vd_dir"
  vd_dir=
}
