#!/usr/bin/env bash
# A large paste into a list of the maximised window, then a prediction, on a private X server
# with openbox: 5,000 short lines and two lines of 200 KB go into Memo1 with Ctrl+V, and a
# click on a number copies them into the pool Memo4 and draws from it. The prediction must
# complete (the progress bar full) within BOUND_SECONDS of the click: every draw reads, counts
# and deletes the pool's displayed lines, and the window paints between draws. The paste must
# show in Memo1 within the same bound. The bound leaves room for a loaded machine and the
# sanitizers; bench/paste_bench prints the real figures, the longest tick among them.
#
#   large_paste_test.sh PROGRAM
set -euo pipefail
program=$1
fail_context="large paste"
source "$(dirname "$0")/../../tools/window_lib.sh"
readonly BOUND_SECONDS=10

clip_pid=
end_on_exit clip_pid

# The colour of client pixel (x, y), as ImageMagick names it.
pixel() {
  import -window "$wid" -crop "1x1+$1+$2" +repage txt:- 2>/dev/null | awk 'NR == 2 {print $3}'
}
# A checksum of the client rectangle w x h at (x, y).
area() {
  import -window "$wid" -crop "$3x$4+$1+$2" +repage rgb:- 2>/dev/null | md5sum
}

# The clipboard: the numbers 0 to 12 over and over on 5,000 lines, then a line of 200 KB of
# eight-digit words and one of a single 200 KB word, each of which wraps into tens of thousands
# of displayed lines in a list 33 pixels wide. Laid out as one whole, the single word alone
# would keep the window busy for tens of seconds.
{
  for ((i = 0; i < 5000; ++i)); do echo $((i % 13)); done
  head -c 180000 /dev/zero | tr '\0' '7' | fold -w 8 | tr '\n' ' ' | head -c 204800
  echo
  head -c 204800 /dev/zero | tr '\0' 'x'
} >"$work/paste"

start_virtual_display
launch "$program" --start=maximized
# Maximised, the lists are on screen: Memo1 at (496, 56), 33 x 33.
tries=0
until client_geometry && ((cw > 600)); do
  ((++tries < 100)) || fail "the window was never maximised"
  sleep 0.1
done
sleep 1
memo1_before=$(area 496 56 33 33)
bar_empty=$(pixel 418 168)

xclip -quiet -selection clipboard -t UTF8_STRING -i "$work/paste" >/dev/null 2>&1 &
# shellcheck disable=SC2034 # ended on exit through its name (end_on_exit)
clip_pid=$!
sleep 0.5
# The focus starts in Memo1. The window answers again once Memo1 shows the paste.
start=$(date +%s%N)
xdotool windowfocus --sync "$wid" key ctrl+v
until [[ $(area 496 56 33 33) != "$memo1_before" ]]; do
  (($(date +%s%N) - start < BOUND_SECONDS * 1000000000)) ||
    fail "the paste did not show in Memo1 within $BOUND_SECONDS s"
  sleep 0.1
done
pasted=$((($(date +%s%N) - start) / 1000000))

# A click on number 5, then the bar's last pixel filled.
field_at 5
start=$(date +%s%N)
xdotool mousemove --window "$wid" $((fx + 16)) $((fy + 16)) click 1
until [[ $(pixel 418 168) != "$bar_empty" ]]; do
  elapsed=$((($(date +%s%N) - start) / 1000000))
  ((elapsed < BOUND_SECONDS * 1000)) ||
    fail "the prediction did not complete within $BOUND_SECONDS s of the click"
  kill -0 "$app_pid" 2>/dev/null || fail "the program ended"
  sleep 0.1
done
elapsed=$((($(date +%s%N) - start) / 1000000))
echo "ok (large paste): paste shown after $pasted ms, prediction complete $elapsed ms after the click"
