#!/usr/bin/env bash
# Sets up what is missing, builds the program and opens its window. Arguments go to the
# program (--start=normal|maximized|minimized). Only what running needs is installed and built:
# no tests, no benchmarks.
#
# With no display (DISPLAY unset) the window opens on a virtual display instead (Xvfb with
# openbox); a screenshot of it is written to build/screenshot.png, and the program is closed.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh run
export CCACHE_BASEDIR=$PWD
export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
cmake --preset app >/dev/null
cmake --build --preset app
program=build/app/ui/zentavo

if [[ -n ${DISPLAY:-} ]]; then
  exec "$program" "$@"
fi

shot=$PWD/build/screenshot.png
echo "run: no display (DISPLAY is not set): opening the window on a virtual display (Xvfb with"
echo "run: openbox), saving a screenshot to $shot and closing it again."
fail_context=run
source tools/window_lib.sh
start_virtual_display

"$program" "$@" &
app_pid=$!
wid=$(find_window --name "$form_title_pattern")
# Give the window time to paint its pictures before the shot.
sleep 2
client_geometry
frame_extents
import -window root -crop "$((cw + frame_left + frame_right))x$((ch + frame_top + frame_bottom))+$((ox - frame_left))+$((oy - frame_top))" \
  +repage "$shot"
echo "run: screenshot written to $shot"

wmctrl -i -c "$wid"
wait "$app_pid"
app_pid=
