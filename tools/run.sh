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
source tools/virtual_display.sh
app_pid=
cleanup() {
  [[ -n $app_pid ]] && kill "$app_pid" 2>/dev/null
  stop_virtual_display
}
trap cleanup EXIT
start_virtual_display

"$program" "$@" &
app_pid=$!
wid=$(find_window --name '^Zentavo 1\.5$')
# Give the window time to paint its pictures before the shot.
sleep 2
info=$(xwininfo -id "$wid")
x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
w=$(awk '/Width:/ {print $2}' <<<"$info")
h=$(awk '/Height:/ {print $2}' <<<"$info")
# The frame around the client area: left, right, top, bottom.
read -r left right top bottom < <(xprop -id "$wid" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
import -window root -crop "$((w + left + right))x$((h + top + bottom))+$((x - left))+$((y - top))" \
  +repage "$shot"
echo "run: screenshot written to $shot"

wmctrl -i -c "$wid"
wait "$app_pid"
app_pid=
