#!/usr/bin/env bash
# The Windows program's window under Wine, as the X server sees it, on a private X server with
# openbox: its caption, client size, place, fixed frame and on-top state, a prediction lighting
# 18 numbers over about two seconds, the start states a Windows launcher asks for, and its place
# and size on a screen at 150 %. Then the Linux window tests that hold for any build (the board
# with a hit, the pictures on screen, on top of another window) run on it too.
#
#   window_test.sh PROGRAM_FOLDER ASSETS_DIR WINDOW_PLACE [SCREENSHOT]
#
# WINDOW_PLACE is the test program that prints where Windows has a window. SCREENSHOT, when
# given, is where the window with its frame is saved as a PNG once a prediction has lit its 18
# numbers. Runs with WINEPREFIX naming a prepared prefix.
set -euo pipefail
folder=$(cd "$1" && pwd)
assets_dir=$2
window_place=$3
screenshot=${4:-}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../tools/virtual_display.sh"

app_pid=
work=$(mktemp -d)
cleanup() {
  if [[ -n $app_pid ]] && kill -0 "$app_pid" 2>/dev/null; then
    kill "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
  fi
  wineserver -k 2>/dev/null || true
  stop_virtual_display
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL (window under Wine): $*" >&2
  exit 1
}

# The program as the Linux window tests start it: one command.
cat >"$work/zentavo" <<EOF
#!/bin/sh
exec wine "$folder/zentavo.exe" "\$@"
EOF
chmod +x "$work/zentavo"

# Starts the program through COMMAND... and waits for its window: sets wid.
launch() {
  "$@" >"$work/app.log" 2>&1 &
  app_pid=$!
  wid=$(find_window --name '^Zentavo 1\.5$') || fail "no window appeared"
}

wait_mapped() {
  local tries=0
  until xwininfo -id "$wid" 2>/dev/null | grep -q IsViewable; do
    ((++tries < 100)) || fail "the window was never mapped"
    sleep 0.1
  done
}

# Closes the window as the window manager's close does; Wine's processes end with it.
close_window() {
  wmctrl -i -c "$wid"
  timeout 30 wineserver -w || fail "the program did not end"
  wait "$app_pid" 2>/dev/null || true
  app_pid=
}

prop() { xprop -id "$wid" "$@"; }

# Where Windows has the window: "window LEFT TOP RIGHT BOTTOM client X Y WIDTH HEIGHT".
windows_place() { wine "$window_place" 'Zentavo 1.5' | tr -d '\r'; }

# Waits until Windows has the window's rectangle at LEFT, TOP and its client area at WIDTH x
# HEIGHT; fails saying WHEN otherwise.
expect_place() {
  local left=$1 top=$2 width=$3 height=$4 when=$5 tries=0 place
  until place=$(windows_place) && [[ $place == "window $left $top "*" $width $height" ]]; do
    ((++tries < 100)) || fail "$when, Windows has the window at $place"
    sleep 0.1
  done
}

# The client area's top-left corner on the screen: sets ox, oy.
client_origin() {
  local info
  info=$(xwininfo -id "$wid")
  ox=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
  oy=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
}

# How many board numbers are lit on the screen now: fields whose green mean is nearer the lit
# pictures' than the plain ones' (0.25 and 0.06 on average). Field 0 is at 8, 80, the others in
# columns of three from 40, 112 (1 at the bottom).
lit_count() {
  local n x y command=(convert "$work/shot.png" -write mpr:shot +delete)
  import -window root "$work/shot.png"
  for n in $(seq 0 36); do
    if ((n == 0)); then
      x=8 y=80
    else
      x=$((40 + 32 * ((n - 1) / 3))) y=$((112 - 32 * ((n - 1) % 3)))
    fi
    command+=('(' mpr:shot -crop "31x31+$((ox + x + 1))+$((oy + y + 1))" ')')
  done
  "${command[@]}" +repage -format '%[fx:mean.g]\n' info: | awk '$1 > 0.15' | wc -l
}

now_ms() { echo $(($(date +%s%N) / 1000000)); }

start_virtual_display 1280x1024 openbox

launch "$work/zentavo"
wait_mapped
prop WM_NAME | grep -q '= "Zentavo 1.5"$' || fail "caption: $(prop WM_NAME)"
info=$(xwininfo -id "$wid")
grep -q 'Width: 433$' <<<"$info" && grep -q 'Height: 185$' <<<"$info" ||
  fail "client size: $(grep -E 'Width|Height' <<<"$info" | tr -s ' \n' ' ')"
# Windows has the window, frame included, at 275, 215. Wine leaves Windows' frame to the window
# manager, whose frame is another size, and keeps the client area where Windows has it.
client_origin
place=$(windows_place) || fail "Windows knows no such window"
read -r _ left top _ _ _ client_x client_y client_width client_height <<<"$place"
[[ $left == 275 && $top == 215 ]] || fail "Windows has the window at $left, $top, not 275, 215"
[[ $client_width == 433 && $client_height == 185 ]] ||
  fail "Windows has a client area of $client_width x $client_height"
[[ $client_x == "$ox" && $client_y == "$oy" ]] ||
  fail "the client area is at $ox, $oy on the X screen and at $client_x, $client_y for Windows"
prop _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE || fail "not on top: $(prop _NET_WM_STATE)"
actions=$(prop _NET_WM_ALLOWED_ACTIONS)
! grep -qE 'RESIZE|MAXIMIZE' <<<"$actions" || fail "can be resized or maximised: $actions"
prop _NET_WM_ICON | grep -q 'Icon (' || fail "no window icon"

# A click on 17 lights 18 numbers one after another, 50 to 149 ms apart: about two seconds.
# The banner shows once the window is painted.
tries=0
until (($(lit_count) == 0)) && convert "$work/shot.png" -crop "425x41+$ox+$oy" +repage \
  -format '%[fx:mean.g]' info: | awk '{ exit !($1 > 0.02) }'; do
  ((++tries < 100)) || fail "the board was never painted, or numbers are lit before a click"
  sleep 0.1
done
xdotool mousemove --sync $((ox + 40 + 32 * 5 + 16)) $((oy + 112 - 32 + 16)) click 1
start=$(now_ms)
partial=0
while count=$(lit_count) && ((count < 18)); do
  ((count == 0)) || partial=1
  (($(now_ms) - start < 10000)) || fail "no complete prediction, $count lit"
done
took=$(($(now_ms) - start))
((count == 18)) || fail "$count numbers lit"
((partial)) || fail "the numbers did not light one after another"
((took > 900 && took < 5000)) || fail "the prediction took $took ms, not about two seconds"
if [[ -n $screenshot ]]; then
  read -r left right top bottom < <(prop _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  frame=$((433 + left + right))x$((185 + top + bottom))+$((ox - left))+$((oy - top))
  convert "$work/shot.png" -crop "$frame" +repage "$screenshot"
fi
close_window

# A shortcut set to "Run: Maximized" or "Minimized" hands the program its start state in the
# start-up information, as start /max and /min do.
launch wine start /wait /max "$(winepath -w "$folder/zentavo.exe")"
wait_mapped
tries=0
until prop _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_VERT &&
  (($(xwininfo -id "$wid" | awk '/Width:/ {print $2}') > 650)); do
  ((++tries < 100)) || fail "start /max: not maximised: $(prop _NET_WM_STATE)"
  sleep 0.1
done
# Restored, it is fixed again at its size and its place.
wmctrl -i -r "$wid" -b remove,maximized_vert,maximized_horz
expect_place 275 215 433 185 "restored from start /max"
actions=$(prop _NET_WM_ALLOWED_ACTIONS)
! grep -qE 'RESIZE|MAXIMIZE' <<<"$actions" ||
  fail "restored from start /max, it can be resized or maximised: $actions"
close_window
launch wine start /wait /min "$(winepath -w "$folder/zentavo.exe")"
tries=0
until prop _NET_WM_STATE | grep -q _NET_WM_STATE_HIDDEN; do
  ((++tries < 100)) || fail "start /min: not minimised: $(prop _NET_WM_STATE)"
  sleep 0.1
done
close_window

# On a screen at 150 % the place and the size scale with the screen, as everything the program
# draws does: 275, 215 and 433 x 185 become 413, 323 and 650 x 278 of the screen's pixels.
desktop='HKCU\Control Panel\Desktop'
wine reg add "$desktop" /v LogPixels /t REG_DWORD /d 144 /f >/dev/null
wineserver -w
launch "$work/zentavo"
wait_mapped
expect_place 413 323 650 278 "at 150 %"
close_window
wine reg delete "$desktop" /v LogPixels /f >/dev/null
wineserver -w
stop_virtual_display

for case_name in board pictures_at_96dpi on_top; do
  bash "$here/../ui/window_test.sh" "$case_name" "$work/zentavo" "$assets_dir" ||
    fail "the Linux window test's case $case_name"
  wineserver -k 2>/dev/null || true
done
echo "PASS (window under Wine)"
