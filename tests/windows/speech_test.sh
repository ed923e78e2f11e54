#!/usr/bin/env bash
# What a screen reader on Windows is told, under Wine on a private X server with openbox. A
# stand-in for UI Automation's core (uiautomationcore_stand_in.cpp) lies in the prefix's
# system32 and is loaded in place of Wine's own through a DLL override: it says that a client
# listens and writes down what the program raises. The window opens maximised, so that the
# command buttons can be clicked.
# - Before any client asks, a prediction raises nothing, and Qt does not even load the core.
# - A client's first request (uia_client.exe) finds the window by its caption, and the focus in
#   the first list is told.
# - A prediction, a clear, a hit and the 20th hit each raise exactly one notification, with the
#   text Orca speaks on Linux; a prediction's text names the numbers lit on the screen.
# - With Wine's own core, which lacks notification events (and says that no client listens, so
#   that Qt raises nothing there), the program answers the client, a prediction, a hit and a
#   clear as ever, and ends normally.
#
#   speech_test.sh PROGRAM_FOLDER STAND_IN_DLL CLIENT
#
# Runs with WINEPREFIX naming a prepared prefix, whose system32 it leaves as it found it.
set -euo pipefail
folder=$(cd "$1" && pwd)
stand_in=$2
client=$3
fail_context="speech under Wine"
# shellcheck source-path=SCRIPTDIR/../.. source=tools/window_lib.sh
source "$(dirname "$0")/../../tools/window_lib.sh"

system32=$WINEPREFIX/drive_c/windows/system32
cp "$system32/uiautomationcore.dll" "$work/wine-uiautomationcore.dll"
restore_core() { cp "$work/wine-uiautomationcore.dll" "$system32/uiautomationcore.dll"; }
stop_wine() { wineserver -k 2>/dev/null || true; }
at_exit stop_wine restore_core

start_virtual_display

# What the stand-in writes: one line for each thing raised.
record=$work/raised.log
UIA_STAND_IN_LOG=$(winepath -w "$record")
export UIA_STAND_IN_LOG

# The buttons ClearField, Prediction and WinClick, 75 x 25 at 32, 120 and 200 (y 360).
readonly clear_field_x=69 prediction_x=157 win_click_x=237 buttons_y=372

# Clicks at client X, Y. The pointer leaves for the screen's corner after the click: xdotool's
# synchronous move to where the pointer already is waits 15 s for a move that never comes.
click_at() { xdotool mousemove --sync $((ox + $1)) $((oy + $2)) click 1 mousemove --sync 0 0; }
click_number() {
  field_at "$1"
  click_at $((fx + 16)) $((fy + 16))
}

# The numbers lit on the screen, in board order, on one line.
lit_on_screen() {
  import -window root "$work/shot.png"
  lit_fields | paste -sd ' '
}

# Starts the program maximised, with the environment's DLL overrides and OVERRIDES, and waits
# until it fills the screen.
launch_maximized() {
  launch env WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-}$1" wine "$folder/zentavo.exe" --start=maximized
  wait_mapped "$wid" "the window"
  local tries=0
  cw=0
  until client_geometry && ((cw > 650)); do
    ((++tries < 100)) || fail "the window was not maximised"
    sleep 0.1
  done
}

# Waits until the board shows a complete prediction, with 18 numbers lit: sets lit.
wait_for_prediction() {
  local tries=0
  until lit=$(lit_on_screen) && [[ $(wc -w <<<"$lit") == 18 ]]; do
    ((++tries < 100)) || fail "no complete prediction on the screen; lit: $lit"
    sleep 0.1
  done
}

# Waits until the record has a line matching the extended regular expression PATTERN.
wait_raised() {
  local tries=0
  until [[ -f $record ]] && grep -qE "$1" "$record"; do
    ((++tries < 150)) || fail "nothing raised matched '$1'; raised: $(cat "$record" 2>/dev/null)"
    sleep 0.1
  done
}

# The notifications' texts, in order.
told() { [[ ! -f $record ]] || awk -F '\t' '$1 == "notification" { print $2 }' "$record"; }

# How many notifications were checked so far.
checked=0

# Waits for the next notification and sets next to its text.
next_told() {
  local tries=0
  until next=$(told | sed -n "$((checked + 1))p") && [[ -n $next ]]; do
    ((++tries < 150)) || fail "no notification after: $(told | tail -n 3 | paste -sd '|')"
    sleep 0.1
  done
  checked=$((checked + 1))
}

expect_told() {
  next_told
  [[ $next == "$1" ]] || fail "told \"$next\", not \"$1\""
}

# The next notification is the end of a prediction: "Prediction: " and its 18 numbers in board
# order, six of 0-12, six of 13-24 and six of 25-36. Sets predicted to the numbers. With
# "on-screen", they must be those the board shows.
expect_prediction() {
  next_told
  [[ $next =~ ^Prediction:\ (([0-9]+,\ ){17}[0-9]+)\.$ ]] || fail "told \"$next\", not a prediction"
  predicted=${BASH_REMATCH[1]//,/}
  local n previous=-1 low=0 middle=0 high=0
  for n in $predicted; do
    ((n > previous && n <= 36)) || fail "\"$next\" is not in board order"
    previous=$n
    if ((n <= 12)); then
      low=$((low + 1))
    elif ((n <= 24)); then
      middle=$((middle + 1))
    else
      high=$((high + 1))
    fi
  done
  ((low == 6 && middle == 6 && high == 6)) || fail "\"$next\" is not six numbers of each third"
  if [[ ${1:-} == on-screen ]]; then
    wait_for_prediction
    [[ $lit == "$predicted" ]] || fail "told \"$next\" while the board shows $lit"
  fi
  echo "told: $next"
}

# The program ends as a user closes it, and nothing more is told after the last check.
close_and_check_rest() {
  close_form
  local rest
  rest=$(told | tail -n +$((checked + 1)))
  [[ -z $rest ]] || fail "told more: $rest"
}

# With the stand-in: nothing before a client, then what a screen reader hears.
cp "$stand_in" "$system32/uiautomationcore.dll"
launch_maximized ";uiautomationcore=n"
# A number, not a button, which would take the focus from the first list.
click_number 17
wait_for_prediction
[[ ! -e $record ]] || fail "raised before any client asked: $(cat "$record")"

wine "$client" "$form_title" || fail "the window did not answer a client's request"
# The client finds the window by its caption; the window's activation (20016, window opened)
# and the focus, which starts in the first list (20005), that came before it are told to it.
wait_raised "^root	${form_title_pattern#^}"
wait_raised "^event	20016	${form_title_pattern#^}"
wait_raised "^event	20005	Numbers of phase 1$"

click_at $prediction_x $buttons_y
expect_prediction on-screen
click_at $clear_field_x $buttons_y
expect_told "Board cleared."
echo "told: $next"
click_at $prediction_x $buttons_y
expect_prediction on-screen
hit=${predicted%% *}
click_number "$hit"
expect_told "Hit on $hit. Hits: 1. Emotion control: 5 percent."
echo "told: $next"
expect_prediction on-screen
# Hits 2 to 19 through WinClick, each once the prediction the one before started has ended: a
# click while its second or third phase runs would start the first beside it, and more than 18
# numbers would light.
for hits in $(seq 2 19); do
  click_at $win_click_x $buttons_y
  expect_told "Hit. Hits: $hits. Emotion control: $((5 * hits)) percent."
  ((hits < 19)) || echo "told: $next"
  expect_prediction >/dev/null
done
hit=${predicted##* }
click_number "$hit"
expect_told "Hit on $hit. Hits: 20. Emotion control: 100 percent, full."
echo "told: $next"
expect_prediction on-screen
sleep 1
close_and_check_rest
# Each was raised on the window's notification, named by the text as on Linux, and Qt never fell
# back to a change of the value property (30045).
awk -F '\t' '$1 == "notification" && $2 != $3 { exit 1 }' "$record" ||
  fail "a notification was raised on another element: $(grep ^notification "$record")"
! grep -q "^property	30045$" "$record" || fail "a value change was raised in place of a notification"
echo "raised, by kind: $(cut -f1,2 "$record" | sed 's/^notification.*/notification/' | sort |
  uniq -c | paste -sd ',' | tr -s ' \t' ' ')"

# With Wine's own core: the same clicks, and the program keeps running and ends normally.
restore_core
rm -f "$record"
launch_maximized ""
wine "$client" "$form_title" || fail "with Wine's core, the window did not answer a client"
click_at $prediction_x $buttons_y
wait_for_prediction
click_number "${lit%% *}"
sleep 0.5
wait_for_prediction
# The hit raised the emotion gauge (120, 192; inner area from x 121) by five points: four of its
# 98 inner pixels turn green.
convert "$work/shot.png" -crop "4x8+$((ox + 121))+$((oy + 196))" +repage \
  -format '%[fx:mean.r] %[fx:mean.g]' info: | awk '{ exit !($1 < 0.05 && $2 > 0.45) }' ||
  fail "with Wine's core, the hit did not raise the gauge"
click_at $clear_field_x $buttons_y
sleep 0.5
[[ -z $(lit_on_screen) ]] || fail "with Wine's core, ClearField left the board lit"
close_form
[[ ! -e $record ]] || fail "the stand-in was loaded in place of Wine's core"
echo "PASS (speech under Wine)"
