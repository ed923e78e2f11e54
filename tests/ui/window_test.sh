#!/usr/bin/env bash
# Real-window tests: runs the program on a private X server with a window manager, drives it
# with xdotool and checks it with xprop, xwininfo and screenshots.
#
#   window_test.sh CASE PROGRAM ASSETS_DIR [WM]
#
# CASE is one of: properties, on_top, fixed, board, maximized, minimized, close, no_asset_files,
# error_box (PROGRAM then is the program whose handler fails once another window has the
# focus), first_key, idle, and pictures_at_96dpi, pictures_at_144dpi, pictures_at_192dpi (a
# screen at 1x, 1.5x and 2x). WM is the window manager (see tools/virtual_display.sh; openbox
# by default). With WINDOW_TEST_SHOTS set to a folder, the case's screenshots are kept there.
set -euo pipefail
case_name=$1
program=$2
assets_dir=$3
wm=${4:-openbox}
fail_context="$case_name on $wm"
source "$(dirname "$0")/../../tools/window_lib.sh"
other_pid=
end_on_exit other_pid

# Takes a screenshot; with WINDOW_TEST_SHOTS set, keeps it there as NAME.png (the case's name by
# default).
shoot() {
  import -window root "$work/shot.png"
  [[ -z ${WINDOW_TEST_SHOTS:-} ]] || cp "$work/shot.png" "$WINDOW_TEST_SHOTS/$wm-${1:-$case_name}.png"
}

# Mean of a colour channel (r, g or b; 0 ... 1) over a w x h rectangle at client x, y of the
# last screenshot.
mean() {
  convert "$work/shot.png" -crop "$3x$4+$((ox + $1))+$((oy + $2))" +repage \
    -format "%[fx:mean.$5]" info:
}

count_in() { awk -v a="$1" -v b="$2" '$1 >= a && $1 <= b' <<<"$lit" | wc -l; }

# Waits until the board shows COUNT lit numbers (18 by default, a complete prediction from the
# lists as they start), then checks how many lie in each range: six by default.
wait_for_prediction() {
  local count=${1:-18} low=${2:-6} tries=0
  while :; do
    shoot
    lit=$(lit_fields)
    [[ -n $lit && $(wc -l <<<"$lit") -eq $count ]] && break
    ((++tries < 20)) || fail "no complete prediction; lit: ${lit//$'\n'/ }"
    sleep 0.5
  done
  [[ $(count_in 0 12) -eq $low ]] || fail "not $low lit in 0-12: ${lit//$'\n'/ }"
  [[ $(count_in 13 24) -eq 6 ]] || fail "not six lit in 13-24: ${lit//$'\n'/ }"
  [[ $(count_in 25 36) -eq 6 ]] || fail "not six lit in 25-36: ${lit//$'\n'/ }"
}

# Waits until the board has been painted: the banner's pictures show.
wait_for_paint() {
  local tries=0
  # The window is found as soon as it exists; its place is known once the window manager
  # has mapped it in its frame, and is read again on every try, as some window managers
  # (kwin) still move the window once it is mapped.
  wait_mapped "$wid" "the window"
  until client_geometry && shoot && awk -v g="$(mean 0 0 425 41 g)" 'BEGIN { exit !(g > 0.02) }'; do
    ((++tries < 100)) || fail "the window was never painted"
    sleep 0.1
  done
  # Some window managers show a new window through an animation (mutter scales it in): the
  # window stands once two screenshots in a row show its client area alike.
  tries=0
  rm -f "$work/client-before.png"
  while :; do
    client_geometry
    convert "$work/shot.png" -crop "${cw}x$ch+$ox+$oy" +repage "$work/client.png"
    [[ -e $work/client-before.png && $(mae "$work/client.png" "$work/client-before.png") == 0 ]] &&
      break
    mv "$work/client.png" "$work/client-before.png"
    ((++tries < 50)) || fail "the window never stood still"
    sleep 0.1
    shoot
  done
}

click_number() {
  field_at "$1"
  xdotool mousemove --sync $((ox + fx + 16)) $((oy + fy + 16)) click 1
}

prop() { xprop -id "$wid" "$@"; }

# Whether the window's Motif hints offer the maximise function (bit 0x10 of their functions,
# the second number), which xfwm4 obeys.
offers_maximize() {
  local functions
  functions=$(prop _MOTIF_WM_HINTS | sed -n 's/.*= [^,]*, *\([^,]*\),.*/\1/p')
  (((functions & 0x10) != 0))
}

# Waits up to about 5 s until the window is fixed at its size and place (see fixed_at_place),
# then checks that it stays as it is for a second: nothing keeps correcting it.
settles_fixed() {
  local tries=0 before
  until why=$(fixed_at_place); do
    ((++tries < 50)) || fail "$1: $why"
    sleep 0.1
  done
  client_geometry
  before="$ox $oy $cw $ch"
  sleep 1
  client_geometry
  [[ "$ox $oy $cw $ch" == "$before" ]] || fail "$1: the window still moves"
  why=$(fixed_at_place) || fail "$1: $why"
}

# How often the program's threads were switched to over $1 seconds: every wake-up of any of
# its threads counts once, whether it gave up the processor or had it taken.
wakeups_over() {
  local before after
  before=$(cat /proc/"$app_pid"/task/*/status | awk '/ctxt_switches/ {n += $2} END {print n}')
  sleep "$1"
  after=$(cat /proc/"$app_pid"/task/*/status | awk '/ctxt_switches/ {n += $2} END {print n}')
  echo $((after - before))
}

# Memo1's text, read through the clipboard: select all of the focused list and copy it.
focused_list_text() {
  local tries=0 text=
  xdotool key ctrl+a ctrl+c
  # The copy is done once the program owns the clipboard and answers for it.
  until text=$(xclip -o -selection clipboard 2>/dev/null) && [[ -n $text ]]; do
    ((++tries < 100)) || fail "nothing was copied from the focused list"
    sleep 0.1
  done
  echo "$text"
}

# Whether fixed_at_place checks the actions the window manager says it offers. icewm lists the
# resize action for every window, whatever its size hints; the window holds its size there by
# going back to it (see the fixed case).
check_actions=1
[[ $wm != icewm ]] || check_actions=0
# Whether fixed_at_place checks the frame's place. Qt reads icewm's frame extents one border
# (5 pixels) too wide, so a window that icewm resized goes back to its size 5 pixels above and
# left of where it stood.
check_place=1
[[ $wm != icewm ]] || check_place=0

# Checks that the window is fixed at its designed size and place: equal minimum and maximum
# sizes of 433 x 185, no maximise function in its Motif hints, no maximise or resize action
# offered, the client area 433 x 185 and the frame's top-left corner at 275, 215. Prints what
# differs and fails when something does.
fixed_at_place() {
  local hints actions
  hints=$(prop WM_NORMAL_HINTS)
  grep -q 'minimum size: 433 by 185' <<<"$hints" || { echo "minimum size: $hints"; return 1; }
  grep -q 'maximum size: 433 by 185' <<<"$hints" || { echo "maximum size: $hints"; return 1; }
  ! offers_maximize || { echo "Motif hints: $(prop _MOTIF_WM_HINTS)"; return 1; }
  if ((check_actions)); then
    actions=$(prop _NET_WM_ALLOWED_ACTIONS)
    grep -q _NET_WM_ACTION_CLOSE <<<"$actions" || { echo "actions: $actions"; return 1; }
    grep -q _NET_WM_ACTION_MINIMIZE <<<"$actions" || { echo "actions: $actions"; return 1; }
    ! grep -q MAXIMIZE <<<"$actions" || { echo "can be maximised: $actions"; return 1; }
    ! grep -q _NET_WM_ACTION_RESIZE <<<"$actions" || { echo "can be resized: $actions"; return 1; }
  fi
  client_geometry || { echo "the window is gone"; return 1; }
  ((cw == 433 && ch == 185)) || { echo "client size: $cw x $ch"; return 1; }
  # The frame's top-left corner, left of and above the client by the frame's extents.
  frame_extents
  ((!check_place)) || [[ $((ox - frame_left)) -eq 275 && $((oy - frame_top)) -eq 215 ]] ||
    { echo "frame at $((ox - frame_left)), $((oy - frame_top))"; return 1; }
}

# The picture cases: the window on a screen of dpi dots per inch, where Qt scales it by
# dpi / 96. px turns a length in window pixels into screen pixels (rounded down).
dpi=96
px() { echo $(($1 * dpi / 96)); }

# Mean absolute difference (0 ... 1) of two pictures of the same size.
mae() {
  local result
  result=$({ compare -metric MAE "$1" "$2" null: 2>&1 || true; } | sed -n 's/.*(\(.*\))$/\1/p')
  [[ -n $result ]] || fail "cannot compare $(identify "$1" "$2")"
  echo "$result"
}

# The screen's pixels of window area x, y, w x h ($1 ... $4) in the last screenshot, to $5.
crop_screen() {
  local x y
  x=$(px "$1")
  y=$(px "$2")
  convert "$work/shot.png" -crop "$(($(px $(($1 + $3))) - x))x$(($(px $(($2 + $4))) - y))+$((ox + x))+$((oy + y))" \
    +repage "$5"
}

# Picture file $1 (Field_7, Image1, ...) as ImageMagick arguments, the way the window should
# show it at dpi: the design picture at 96 dpi, the picture at twice the resolution at 192 dpi
# and that one reduced smoothly at 144 dpi. With $2 = enlarged: the design picture enlarged,
# which the window must not show above 96 dpi.
picture_args() {
  case $dpi/${2:-own} in
    96/own) picture=("$assets_dir/$1.jpg") ;;
    192/own) picture=("$assets_dir/$1@2x.jpg") ;;
    144/own) picture=("$assets_dir/$1@2x.jpg" -filter triangle -resize 75%) ;;
    */enlarged) picture=("$assets_dir/$1.jpg" -scale "$((dpi * 100 / 96))%") ;;
    *) fail "no picture of $1 to compare with at $dpi dpi" ;;
  esac
}

# The board (window area 8, 48 to 425, 145) as the window should draw it at dpi, to $1: the
# field pictures, lit where $lit says, stacked as the window creates them (Field_0,
# Field_light_0, Field_1 ... Field_36, Field_light_1 ... Field_light_36) on black. $2 as for
# picture_args.
compose_board() {
  local n kind picture command=(convert -size "$(($(px 425) - $(px 8)))x$(($(px 145) - $(px 48)))" xc:black)
  for n in 0 L0 $(seq 1 36) $(seq 1 36 | sed 's/^/L/'); do
    kind=Field_
    if [[ $n == L* ]]; then
      n=${n#L}
      grep -qx "$n" <<<"$lit" || continue
      kind=Field_light_
    fi
    field_at "$n"
    picture_args "$kind$n" "${2:-}"
    command+=('(' "${picture[@]}" ')' -geometry "+$(($(px "$fx") - $(px 8)))+$(($(px "$fy") - $(px 48)))" -composite)
  done
  "${command[@]}" "$1"
}

# Checks a part of the window on screen ($1, a name) against how it should look ($2) and how it
# must not ($3): the same pixels at 96 and 192 dpi (the design pictures, and the pictures at
# twice the resolution copied pixel for pixel), close at 144 dpi where they are resampled; and
# above 96 dpi clearly further from the design pictures enlarged.
check_area() {
  local error other
  error=$(mae "$work/screen.png" "$2")
  if ((dpi != 144)); then
    awk -v e="$error" 'BEGIN { exit !(e == 0) }' || fail "$1 differs from its pictures by $error"
  else
    awk -v e="$error" 'BEGIN { exit !(e < 0.02) }' || fail "$1 differs from its pictures by $error"
  fi
  ((dpi > 96)) || return 0
  other=$(mae "$work/screen.png" "$3")
  awk -v e="$error" -v o="$other" 'BEGIN { exit !(o > 0.01 && o > 1.5 * e) }' ||
    fail "$1: as close to the enlarged design pictures ($other) as to its own ($error)"
}

# The window at dpi: its size, then the banner and the board with a prediction lit, compared
# with the pictures.
check_pictures() {
  local width=$1 height=$2 tries=0 picture
  launch "$program"
  wait_for_paint
  client_geometry
  ((cw == width && ch == height)) || fail "client size at $dpi dpi: $cw x $ch"

  field_at 17
  xdotool mousemove --sync $((ox + $(px $((fx + 16))))) $((oy + $(px $((fy + 16))))) click 1
  until shoot && lit=$(lit_fields) && [[ $(wc -l <<<"$lit") -eq 18 ]]; do
    ((++tries < 20)) || fail "no complete prediction; lit: ${lit//$'\n'/ }"
    sleep 0.5
  done
  crop_screen 8 48 417 97 "$work/screen.png"
  compose_board "$work/board.png"
  compose_board "$work/board-enlarged.png" enlarged
  check_area "the board" "$work/board.png" "$work/board-enlarged.png"

  # The banner's last half row at 1.5x is left out of the comparison.
  crop_screen 0 0 424 40 "$work/screen.png"
  local size
  size=$(px 424)x$(px 40)
  picture_args Image1
  convert "${picture[@]}" -crop "$size+0+0" +repage "$work/banner.png"
  picture_args Image1 enlarged
  convert "${picture[@]}" -crop "$size+0+0" +repage "$work/banner-enlarged.png"
  check_area "the banner" "$work/banner.png" "$work/banner-enlarged.png"
  close_form
}

# At 2x the window at 275, 215 reaches beyond a 1280-pixel-wide screen.
if [[ $case_name == pictures_at_* ]]; then
  start_virtual_display 2560x1600 "$wm"
else
  start_virtual_display 1280x1024 "$wm"
fi

case $case_name in
  properties)
    launch "$program"
    wait_for_paint
    prop WM_NAME | grep -qxF "WM_NAME(STRING) = \"$form_title\"" || fail "title: $(prop WM_NAME)"
    prop WM_CLASS | grep -q '"zentavo", "zentavo"' || fail "class: $(prop WM_CLASS)"
    prop _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE || fail "not on top: $(prop _NET_WM_STATE)"
    prop _NET_WM_ICON | grep -q 'Icon (32 x 32)' || fail "no 32 x 32 icon"
    why=$(fixed_at_place) || fail "$why"
    close_form
    ;;
  on_top)
    launch "$program"
    wait_for_paint
    crop() { convert "$work/shot.png" -crop "433x185+$ox+$oy" +repage "$1"; }
    crop "$work/alone.png"
    # Another program opens over the form's client area and is activated.
    xmessage -name zentavo_other -geometry 300x120+$((ox + 100))+$((oy + 10)) "Another program" &
    other_pid=$!
    other=$(find_window --classname '^zentavo_other$') || fail "no other window"
    wait_mapped "$other" "the other window"
    window_geometry "$other"
    ((win_x < ox + 433 && win_y < oy + 185)) ||
      fail "the other window opened clear of the form, at $win_x, $win_y"
    timeout 30 xdotool windowactivate --sync "$other" || fail "the other window could not be activated"
    tries=0
    until [[ $(($(xprop -root _NET_ACTIVE_WINDOW | grep -o '0x[0-9a-f]*' | head -n1))) -eq $((other)) ]]; do
      ((++tries < 50)) || fail "the other window was not activated"
      sleep 0.1
    done
    sleep 0.5
    # The form stays above it: on the screen, and last of the two in the window manager's
    # stacking order.
    shoot
    crop "$work/over.png"
    if [[ $(mae "$work/alone.png" "$work/over.png") != 0 ]]; then
      [[ -z ${WINDOW_TEST_SHOTS:-} ]] || cp "$work/alone.png" "$work/over.png" "$WINDOW_TEST_SHOTS/"
      fail "the other window covers the form"
    fi
    form_at=0 other_at=0 at=0
    for window in $(xprop -root _NET_CLIENT_LIST_STACKING | grep -o '0x[0-9a-f]*'); do
      ((++at))
      ((window != wid)) || form_at=$at
      ((window != other)) || other_at=$at
    done
    ((form_at > other_at)) || fail "the form is under the other window in the stacking order"
    close_form
    ;;
  fixed)
    launch "$program"
    wait_for_paint
    settles_fixed "at start"
    # Other programs resize the window in two ways and maximise it; the window manager may let
    # them. The window comes back to its size and place each time, and stays there.
    xdotool windowsize "$wid" 600 400
    settles_fixed "after xdotool windowsize"
    wmctrl -i -r "$wid" -e 0,-1,-1,600,400
    settles_fixed "after wmctrl -e"
    wmctrl -i -r "$wid" -b add,maximized_vert,maximized_horz
    settles_fixed "after wmctrl -b add,maximized"
    close_form
    ;;
  board)
    launch "$program"
    wait_for_paint
    [[ -z $(lit_fields) ]] || fail "numbers lit before any click"
    click_number 17
    wait_for_prediction
    first=$lit
    # A click on a lit number records a hit, which clears the board and predicts again.
    click_number "$(head -n1 <<<"$first")"
    shoot
    [[ $(lit_fields | wc -l) -lt 18 ]] || fail "the board was not cleared by the hit"
    wait_for_prediction
    close_form
    ;;
  maximized)
    launch "$program" --start=maximized
    wait_for_paint
    # Some window managers (mutter) show the window at its size first and maximise it after.
    tries=0 cw=0 ch=0
    until client_geometry && prop _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_VERT &&
      ((cw > 650 && ch > 400)); do
      ((++tries < 100)) || fail "not maximised: $(prop _NET_WM_STATE), client area $cw x $ch," \
        "$(prop WM_NORMAL_HINTS _MOTIF_WM_HINTS | tr -s '\n\t' '  ')"
      sleep 0.1
    done
    # The enlarged window is painted in full before the shot.
    sleep 0.5
    client_geometry
    shoot
    # The command buttons and the lists, outside the designed size, are drawn.
    for button in 32 120 200; do
      awk -v v="$(mean $((button + 2)) 362 71 21 r)" 'BEGIN { exit !(v > 0.3) }' ||
        fail "no command button at x $button"
    done
    for memo in 496 536 576; do
      for top in 56 96; do
        awk -v v="$(mean $((memo + 3)) $((top + 3)) 27 27 b)" 'BEGIN { exit !(v > 0.5) }' ||
          fail "no list at $memo, $top"
      done
    done
    # The keyboard focus starts in Memo1: replacing its text by "3" leaves phase 1 one number
    # to light, 3. The hidden Prediction button (120, 360) starts the prediction.
    xdotool key ctrl+a
    xdotool type 3
    xdotool mousemove --sync $((ox + 157)) $((oy + 372)) click 1
    wait_for_prediction 13 1
    [[ $(head -n1 <<<"$lit") -eq 3 ]] || fail "typing did not reach Memo1: ${lit//$'\n'/ }"
    # A hit raises the emotion gauge (120, 192; inner area from x 121) by five points: four of
    # its 98 inner pixels turn green.
    awk -v r="$(mean 121 196 4 8 r)" 'BEGIN { exit !(r > 0.45) }' || fail "gauge filled before any hit"
    click_number "$(head -n1 <<<"$lit")"
    sleep 0.5
    shoot
    awk -v r="$(mean 121 196 4 8 r)" -v g="$(mean 121 196 4 8 g)" \
      'BEGIN { exit !(r < 0.05 && g > 0.45 && g < 0.55) }' || fail "gauge not raised by the hit"
    awk -v r="$(mean 125 196 4 8 r)" 'BEGIN { exit !(r > 0.45) }' || fail "gauge overfilled"
    # Label6 (8, 192) is green to its end and ends before the gauge's black frame at x 120.
    awk -v g="$(mean 113 194 2 12 g)" -v r="$(mean 113 194 2 12 r)" \
      'BEGIN { exit !(g > 0.45 && r < 0.05) }' || fail "Label6 does not reach x 114"
    awk -v v="$(mean 119 194 1 12 g)" 'BEGIN { exit !(v < 0.05) }' || fail "Label6 runs under the gauge"
    # Restored, as the window manager's restore does, the window is fixed again at its designed
    # size and place, and stays so when other programs ask to maximise or resize it.
    offers_maximize || fail "no maximise function while maximised: $(prop _MOTIF_WM_HINTS)"
    wmctrl -i -r "$wid" -b remove,maximized_vert,maximized_horz
    # xfwm4 works out the actions it lists only when the window's state changes, not when its
    # size hints or Motif hints do, so after the restore it still lists those of the maximised
    # window; it obeys the new hints all the same, as the requests below show.
    [[ $wm != xfwm4 ]] || check_actions=0
    tries=0
    until ! prop _NET_WM_STATE | grep -q MAXIMIZED && why=$(fixed_at_place); do
      ((++tries < 50)) || fail "after restoring: ${why:-still maximised}"
      sleep 0.1
    done
    shoot maximized-restored
    wmctrl -i -r "$wid" -b add,maximized_vert,maximized_horz
    settles_fixed "maximised again after restoring"
    xdotool windowsize "$wid" 600 400
    settles_fixed "resized after restoring"
    close_form
    ;;
  minimized)
    launch "$program" --start=minimized
    tries=0
    until prop WM_HINTS | grep -q 'Initial state is Iconic State'; do
      ((++tries < 100)) || fail "did not ask to start iconic: $(prop WM_HINTS)"
      sleep 0.1
    done
    tries=0
    if [[ $wm == mutter ]]; then
      # mutter puts a window that asks to start iconic on the screen all the same (xmessage
      # -iconic too), and it then ignores the request to iconify it (WM_CHANGE_STATE) until the
      # window has been activated once. There the window must only not take the focus.
      wait_mapped "$wid" "the window"
      sleep 1
    else
      until prop WM_STATE 2>/dev/null | grep -q 'window state: Iconic'; do
        ((++tries < 100)) || fail "not minimised: $(prop WM_STATE)"
        sleep 0.1
      done
    fi
    active=$(xprop -root _NET_ACTIVE_WINDOW | grep -o '0x[0-9a-f]*' | head -n1 || echo 0)
    [[ $((active)) -ne $((wid)) ]] || fail "the minimised window was activated"
    close_form
    ;;
  close)
    launch "$program"
    wait_for_paint
    click_number 5
    close_form
    ;;
  no_asset_files)
    # LeakSanitizer cannot run under ptrace; leaks are checked in every other case. Without a
    # session bus, Qt starts one (dbus-launch, where installed), and strace would wait for that
    # daemon after the program ends: the program is given a bus address that leads nowhere.
    launch env ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" \
      DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus" \
      strace -f -qq -e trace=open,openat,openat2 -o "$work/trace" "$program"
    wait_for_paint
    click_number 5
    wait_for_prediction
    close_form
    grep -q 'libQt6Widgets' "$work/trace" || fail "strace recorded no opened files"
    ! grep 'assets/' "$work/trace" || fail "the program opened files under assets/"
    ;;
  first_key)
    # A compose sequence as the very first input lands in Memo1, before its "0". The dead key
    # is in the keyboard map before the program starts: xdotool would otherwise map it for the
    # moment of the key press, and the program could read the press before the new map.
    free_key=$(xmodmap -pke | awk 'NF == 3 && $2 > 8 && !found { print $2; found = 1 }')
    xmodmap -e "keycode $free_key = dead_acute"
    launch env LANG=en_US.UTF-8 LC_ALL=en_US.UTF-8 "$program"
    wait_for_paint
    xdotool windowactivate --sync "$wid"
    xdotool key dead_acute e
    text=$(focused_list_text)
    [[ $(head -n2 <<<"$text") == $'é0\n1' ]] || fail "Memo1 holds: $(head -n2 <<<"$text")"
    close_form
    ;;
  idle)
    # Left alone, the program sleeps: no timer wakes it, before and after the first keys.
    launch "$program"
    wait_for_paint
    xdotool windowactivate --sync "$wid"
    sleep 1
    idle=$(wakeups_over 3)
    xdotool key ctrl+a 3
    sleep 1
    typed=$(wakeups_over 3)
    [[ $idle -eq 0 && $typed -eq 0 ]] ||
      fail "woke $idle times in 3 s idle, $typed times in 3 s after typing"
    close_form
    ;;
  pictures_at_*dpi)
    # Qt reads the resolution from the X server's resources when it starts.
    dpi=${case_name//[^0-9]/}
    xrdb -nocpp -merge <<<"Xft.dpi: $dpi"
    case $dpi in
      96) check_pictures 433 185 ;;
      144) check_pictures 650 278 ;;
      192) check_pictures 866 370 ;;
      *) fail "no window size known for $dpi dpi" ;;
    esac
    ;;
  error_box)
    launch "$program"
    wait_for_paint
    # The form is active (some window managers activate a new window a while after mapping
    # it), then another program opens clear of the form and takes the focus (activated, since
    # some window managers keep the focus from a new window); the form's handler fails.
    timeout 30 xdotool windowactivate --sync "$wid" || fail "the form could not be activated"
    # The program notices its activation a moment after the window manager announces it.
    sleep 1
    xmessage -name zentavo_other -geometry +800+600 "Another program" &
    # shellcheck disable=SC2034 # ended on exit through its name (end_on_exit)
    other_pid=$!
    other=$(find_window --onlyvisible --classname '^zentavo_other$') || fail "no other window"
    timeout 30 xdotool windowactivate "$other" || fail "the other window could not be activated"
    box=$(find_window --onlyvisible --name '^error_box_window$') || fail "no error box"
    wait_mapped "$box" "the error box"
    xprop -id "$box" WM_TRANSIENT_FOR | grep -q "$(printf '0x%x' "$wid")" ||
      fail "the box is not owned by the form: $(xprop -id "$box" WM_TRANSIENT_FOR)"
    xprop -id "$box" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE ||
      fail "the box is not on top: $(xprop -id "$box" _NET_WM_STATE)"
    # The last window of the stacking order lies above all others.
    top=$(xprop -root _NET_CLIENT_LIST_STACKING | grep -o '0x[0-9a-f]*' | tail -n1)
    [[ $((top)) -eq $((box)) ]] || fail "the box is not the topmost window"
    sleep 0.3
    shoot
    # OK closes the box; the form goes on and closes as usual.
    xdotool windowactivate --sync "$box" key Return
    close_form
    ;;
  *)
    fail "unknown case"
    ;;
esac
echo "ok ($case_name on $wm)"
