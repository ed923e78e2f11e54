# shellcheck shell=bash
# What the scripts that run the program's window share: the window tests, the package test and
# tools/run.sh. Source this file (it sources virtual_display.sh) after setting fail_context,
# which names the script in its failures; it sets an EXIT trap that ends the program and the
# processes named to end_on_exit, runs the functions named to at_exit, stops the virtual
# display and removes the private folder.
#
#   work                    a private folder, unless the script set one before: the program's
#                           output goes to $work/app.log
#   form_title, form_title_pattern
#                           the program's window title, and a pattern that matches it whole
#   end_on_exit VARIABLE... names variables holding the ids of processes to end on exit (of a
#                           process group where the id is negative)
#   at_exit FUNCTION...     functions to run on exit, once those processes are ended
#   fail MESSAGE...         says "FAIL (<fail_context>): MESSAGE" and what show_logs shows (by
#                           default the program's last log_lines output lines: 40, or all of
#                           them with log_lines=+1), and exits with status 1
#   launch COMMAND...       starts the program (a launcher such as env or strace may come
#                           first) and waits for its window: sets app_pid and wid
#   wait_mapped ID WHAT     waits up to 10 s until window ID is mapped, or fails naming it WHAT
#   client_geometry         the window's client area: sets ox, oy (its top-left corner on the
#                           screen) and cw, ch (its size)
#   frame_extents           the window manager's frame around it: sets frame_left,
#                           frame_right, frame_top and frame_bottom
#   field_at N              field N of the board: sets fx, fy, its top-left corner in the
#                           client area, and fw, fh, its size (33 x 33)
#   lit_fields              the numbers lit in the last screenshot ($work/shot.png) of the
#                           window, whose client area stands at ox, oy, drawn at dpi dots per
#                           inch (96 unless the script sets dpi), one a line: the fields whose
#                           green mean is nearer the lit pictures' than the plain pictures'
#                           (0.25 and 0.06 on average)
#   close_form              closes the window as the window manager's close does; the program
#                           must end within 30 s with status 0
#   start_accessibility_bus starts the virtual display and, on the private session bus the
#                           script runs on (dbus-run-session), the accessibility bus
source "$(dirname "${BASH_SOURCE[0]}")/virtual_display.sh"

# shellcheck disable=SC2034 # for the scripts that source this file
readonly form_title='Zentavo 1.5'
readonly form_title_pattern='^Zentavo 1\.5$'

wl_remove_work=0
if [[ -z ${work:-} ]]; then
  work=$(mktemp -d)
  wl_remove_work=1
fi
app_pid=
wl_processes=(app_pid)
wl_exit_functions=()

end_on_exit() { wl_processes+=("$@"); }
at_exit() { wl_exit_functions+=("$@"); }

wl_cleanup() {
  local name pid
  for name in "${wl_processes[@]}"; do
    pid=${!name:-}
    if [[ -n $pid ]] && kill -0 -- "$pid" 2>/dev/null; then
      kill -- "$pid" 2>/dev/null || true
      wait "${pid#-}" 2>/dev/null || true
    fi
  done
  for name in "${wl_exit_functions[@]}"; do "$name" || true; done
  stop_virtual_display
  ((!wl_remove_work)) || rm -rf "$work"
}
trap wl_cleanup EXIT

show_logs() {
  [[ ! -s $work/app.log ]] || tail -n "${log_lines:-40}" "$work/app.log" | sed 's/^/program: /' >&2
}

fail() {
  echo "FAIL (${fail_context:-}): $*" >&2
  show_logs
  exit 1
}

launch() {
  "$@" >"$work/app.log" 2>&1 &
  app_pid=$!
  wid=$(find_window --name "$form_title_pattern") || fail "no window appeared"
}

wait_mapped() {
  local tries=0
  until xwininfo -id "$1" | grep -q 'IsViewable'; do
    ((++tries < 100)) || fail "$2 was never mapped: $(xwininfo -id "$1" 2>&1 | grep -E 'error|Map State|geometry'); windows named as it: $(xdotool search --name "$(xdotool getwindowname "$1" 2>/dev/null)" 2>/dev/null | tr '\n' ' ')"
    sleep 0.1
  done
}

# shellcheck disable=SC2034 # what it sets is for its callers
client_geometry() {
  window_geometry "$wid" || return 1
  ox=$win_x oy=$win_y cw=$win_w ch=$win_h
}

# shellcheck disable=SC2034 # what it sets is for its callers
frame_extents() {
  read -r frame_left frame_right frame_top frame_bottom < <(
    xprop -id "$wid" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
}

# The board's fields in the order of their numbers, each "LEFT TOP WIDTH HEIGHT" in the client
# area at 96 dots per inch, from the table that the browser tests read too.
mapfile -t wl_fields < <(awk '!/^#/ { print $2, $3, $4, $5 }' \
  "$(dirname "${BASH_SOURCE[0]}")/../tests/board_fields.txt")
field_at() { read -r fx fy fw fh <<<"${wl_fields[$1]}"; }

lit_fields() {
  local n scale=${dpi:-96} command=(convert "$work/shot.png" -write mpr:shot +delete)
  for n in $(seq 0 36); do
    field_at "$n"
    # The field's inside, without its one-pixel border.
    command+=('(' mpr:shot -crop "$(((fw - 2) * scale / 96))x$(((fh - 2) * scale / 96))+$((ox + (fx + 1) * scale / 96))+$((oy + (fy + 1) * scale / 96))" ')')
  done
  "${command[@]}" +repage -format '%[fx:mean.g]\n' info: | awk '$1 > 0.15 { print NR - 1 }'
}

close_form() {
  wmctrl -i -c "$wid"
  local status=0
  timeout 30 tail --pid="$app_pid" -f /dev/null || fail "the program did not end"
  wait "$app_pid" || status=$?
  app_pid=
  ((status == 0)) || { log_lines=+1 fail "the program ended with status $status"; }
}

start_accessibility_bus() {
  start_virtual_display
  # The accessibility bus that the session bus starts takes its socket's folder and its display
  # from the bus's environment: this script's own, so that scripts running side by side, each
  # with its bus, do not share one socket.
  dbus-update-activation-environment DISPLAY XDG_RUNTIME_DIR
  # The session bus starts the accessibility bus (at-spi-bus-launcher) when first asked for it.
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    >/dev/null || fail "the accessibility bus did not start"
}
