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
fail_context="window under Wine"
# shellcheck source-path=SCRIPTDIR/../.. source=tools/window_lib.sh
source "$here/../../tools/window_lib.sh"

# What differs under Wine: the program is started through wine, and Wine's own processes (its
# server, the desktop process) outlive it unless ended.
end_wine() { wineserver -k 2>/dev/null || true; }
at_exit end_wine

# The program as the Linux window tests start it: one command.
cat >"$work/zentavo" <<EOF
#!/bin/sh
exec wine "$folder/zentavo.exe" "\$@"
EOF
chmod +x "$work/zentavo"

# Closes the window as the window manager's close does, and waits until Wine has ended too, so
# that the next start reads the registry afresh.
close_under_wine() {
  close_form
  timeout 30 wineserver -w || fail "Wine did not end after the program"
}

prop() { xprop -id "$wid" "$@"; }

# Where Windows has the window: "window LEFT TOP RIGHT BOTTOM client X Y WIDTH HEIGHT".
windows_place() { wine "$window_place" "$form_title" | tr -d '\r'; }

# Waits until Windows has the window's rectangle at LEFT, TOP and its client area at WIDTH x
# HEIGHT; fails saying WHEN otherwise.
expect_place() {
  local left=$1 top=$2 width=$3 height=$4 when=$5 tries=0 place
  until place=$(windows_place) && [[ $place == "window $left $top "*" $width $height" ]]; do
    ((++tries < 100)) || fail "$when, Windows has the window at $place"
    sleep 0.1
  done
}

# How many board numbers are lit on the screen now.
lit_count() {
  import -window root "$work/shot.png"
  lit_fields | wc -l
}

now_ms() { echo $(($(date +%s%N) / 1000000)); }

start_virtual_display 1280x1024 openbox

launch "$work/zentavo"
wait_mapped "$wid" "the window"
prop WM_NAME | grep -q '= "Zentavo 1.5"$' || fail "caption: $(prop WM_NAME)"
info=$(xwininfo -id "$wid")
{ grep -q 'Width: 433$' <<<"$info" && grep -q 'Height: 185$' <<<"$info"; } ||
  fail "client size: $(grep -E 'Width|Height' <<<"$info" | tr -s ' \n' ' ')"
# Windows has the window, frame included, at 275, 215. Wine leaves Windows' frame to the window
# manager, whose frame is another size, and keeps the client area where Windows has it.
client_geometry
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
field_at 17
xdotool mousemove --sync $((ox + fx + 16)) $((oy + fy + 16)) click 1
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
  frame_extents
  frame=$((433 + frame_left + frame_right))x$((185 + frame_top + frame_bottom))
  frame+=+$((ox - frame_left))+$((oy - frame_top))
  convert "$work/shot.png" -crop "$frame" +repage "$screenshot"
fi
close_under_wine

# A shortcut set to "Run: Maximized" or "Minimized" hands the program its start state in the
# start-up information, as start /max and /min do.
launch wine start /wait /max "$(winepath -w "$folder/zentavo.exe")"
wait_mapped "$wid" "the window started maximised"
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
close_under_wine
launch wine start /wait /min "$(winepath -w "$folder/zentavo.exe")"
tries=0
until prop _NET_WM_STATE | grep -q _NET_WM_STATE_HIDDEN; do
  ((++tries < 100)) || fail "start /min: not minimised: $(prop _NET_WM_STATE)"
  sleep 0.1
done
close_under_wine

# On a screen at 150 % the place and the size scale with the screen, as everything the program
# draws does: 275, 215 and 433 x 185 become 413, 323 and 650 x 278 of the screen's pixels.
# The prefix is shared with other tests: the screen goes back to 100 % however this ends.
desktop='HKCU\Control Panel\Desktop'
at_150=0
screen_at_100() {
  ((at_150)) || return 0
  wine reg delete "$desktop" /v LogPixels /f >/dev/null
  wineserver -w
  at_150=0
}
at_exit screen_at_100
at_150=1
wine reg add "$desktop" /v LogPixels /t REG_DWORD /d 144 /f >/dev/null
wineserver -w
launch "$work/zentavo"
wait_mapped "$wid" "the window at 150 %"
expect_place 413 323 650 278 "at 150 %"
close_under_wine
screen_at_100
stop_virtual_display

for case_name in board pictures_at_96dpi on_top; do
  bash "$here/../ui/window_test.sh" "$case_name" "$work/zentavo" "$assets_dir" ||
    fail "the Linux window test's case $case_name"
  end_wine
done
echo "PASS (window under Wine)"
