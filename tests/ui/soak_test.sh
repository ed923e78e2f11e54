#!/usr/bin/env bash
# Soak test: thousands of random user actions on the real window, on a private X server with
# openbox. Clicks, double clicks, right clicks with their menus, middle clicks and drags land
# at random points of the window and on its controls; keys (Tab, Return, Space, digits,
# letters, the paste, undo and select-all keys) go to whichever control has the focus; the
# clipboard and the primary selection change between batches, to text, nothing, a picture or
# a list of files. It runs twice: a normal start (only the board is on screen) and a maximised
# start, where the lists and the buttons are hit directly.
#
#   soak_test.sh PROGRAM ACTIONS_PER_RUN MEMORY_BOUND_KB
#
# Afterwards each run checks that the program is alive, that the form is its only window (no
# error box), that its memory has grown by less than MEMORY_BOUND_KB since the first quarter
# of the actions, that it uses no CPU when left alone, and that closing it gives status 0.
# SOAK_SEED=N replays a run; the seed is printed at the start.
#
# After the first quarter of the actions (and a warm-up) the fonts, pictures, glyph caches
# and menus are loaded; what remains to grow is what the user added: the lists' text and
# their undo history, some tens of kB in a run (under a thousand keys typed, a few dozen
# pastes of at most 200 bytes). The optimised build grows by under 0.1 MB here, so a bound
# of a few MB catches a leak of some kB per action, such as a menu or a clipboard's data kept
# on every use. Under AddressSanitizer its allocator and quarantine alone add up to ~5 MB.
set -euo pipefail
program=$1
actions_per_run=$2
memory_bound_kb=$3

# CPU time (clock ticks, 1/100 s) the program may use over the idle window below: 2 % of a
# core, where a busy loop uses 100 %. A focused list's caret blinks twice a second even then;
# that costs well under a tick a second (0 to 2 ticks in 3 s under the sanitizers).
readonly IDLE_SECONDS=4
readonly IDLE_TICKS_BOUND=8

seed=${SOAK_SEED:-$(($(date +%s%N) % 32768))}
echo "soak: seed $seed (replay with SOAK_SEED=$seed)"
RANDOM=$seed

fail_context="soak, seed $seed"
source "$(dirname "$0")/../../tools/window_lib.sh"
clip_pid=
at_exit drop_clipboard

alive() {
  local state
  state=$(sed 's/.*) //' "/proc/$app_pid/stat" 2>/dev/null | cut -d' ' -f1) || return 1
  [[ -n $state && $state != Z ]]
}

rss_kb() { awk '/^VmRSS:/ {print $2}' "/proc/$app_pid/status"; }
cpu_ticks() { sed 's/.*) //' "/proc/$app_pid/stat" | awk '{print $12 + $13}'; }

# The windows the window manager manages (an error box would be one): only the form.
check_no_other_client() {
  local clients
  clients=$(xprop -root _NET_CLIENT_LIST | grep -o '0x[0-9a-f]*' || true)
  [[ $(wc -w <<<"$clients") -eq 1 && $((clients)) -eq $((wid)) ]] ||
    fail "$1: windows other than the form: ${clients//$'\n'/ }"
}

# The program's visible windows, managed or not (a menu is not): only the form.
check_only_the_form() {
  check_no_other_client "$1"
  local visible
  visible=$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null || true)
  [[ $(wc -w <<<"$visible") -eq 1 && $((visible)) -eq $((wid)) ]] ||
    fail "$1: visible windows of the program: ${visible//$'\n'/ }"
}

# Clipboard and primary selection. xclip -quiet serves one selection in the foreground until
# another program takes it over, or until it is ended here, which leaves the selection with
# no owner: Qt then sees empty data.
drop_clipboard() {
  if [[ -n $clip_pid ]]; then
    kill "$clip_pid" 2>/dev/null || true
    wait "$clip_pid" 2>/dev/null || true
    clip_pid=
  fi
}
printf '7' >"$work/digit"
printf '1\n2\n3\n' >"$work/lines"
printf '4\r\n5\r\n' >"$work/windows_lines"
: >"$work/empty"
printf '\xff\xfe\x00\x01 9' >"$work/bytes"
head -c 200 /dev/zero | tr '\0' '8' >"$work/long"
printf 'file:///tmp/12.txt\r\nfile:///tmp/13.txt\r\n' >"$work/uris"
printf '<b>6</b>' >"$work/html"
convert -size 4x4 xc:lime "$work/picture.png"
clipboard_contents=(
  "text/plain digit" "text/plain lines" "text/plain windows_lines" "text/plain empty"
  "text/plain bytes" "UTF8_STRING long" "text/uri-list uris" "text/html html"
  "image/png picture"
)
clipboard_changes=0
change_clipboard() {
  local selection=clipboard content type file
  ((RANDOM % 2)) && selection=primary
  drop_clipboard
  ((++clipboard_changes))
  # One change in four leaves both selections with no owner.
  ((RANDOM % 4 == 0)) && return
  content=${clipboard_contents[RANDOM % ${#clipboard_contents[@]}]}
  read -r type file <<<"$content"
  xclip -quiet -selection "$selection" -t "$type" -i "$work/$file" >/dev/null 2>&1 &
  clip_pid=$!
}

# Rectangles (client x, y, width, height) of the controls a user can reach: the board, the
# banner and the progress bar, and beyond the designed size the gauge row, the command
# buttons and the six lists.
targets=(
  "0 0 425 41" "8 160 417 17" "120 192 100 17" "280 191 81 17"
  "32 360 75 25" "120 360 75 25" "200 360 75 25"
  "496 56 33 33" "536 56 33 33" "576 56 33 33" "496 96 33 33" "536 96 33 33" "576 96 33 33"
)
for n in $(seq 0 36); do
  field_at "$n"
  targets+=("$fx $fy 33 33")
done

# A random point of the client area, on screen: half of the time inside a control, else
# anywhere in the window. Sets px, py.
point() {
  local x y w h
  if ((RANDOM % 2)); then
    read -r x y w h <<<"${targets[RANDOM % ${#targets[@]}]}"
  else
    x=0 y=0 w=$cw h=$ch
  fi
  px=$((x + RANDOM % w)) py=$((y + RANDOM % h))
  ((px < cw && py < ch)) || { px=$((RANDOM % cw)) py=$((RANDOM % ch)); }
  px=$((ox + px)) py=$((oy + py))
}

keys=(Tab Tab Tab shift+Tab Return Return space space KP_Enter BackSpace Delete Left Right Up
  Down Home End shift+Return Escape ctrl+v ctrl+v shift+Insert shift+Insert ctrl+a ctrl+z
  ctrl+z ctrl+shift+z ctrl+c ctrl+x)
letters=(a b e x z A Q)

# Appends one random action to the batch's xdotool command chain.
add_action() {
  local kind=$((RANDOM % 100))
  if ((kind < 22)); then
    point
    batch+=(mousemove "$px" "$py" click --delay 1 1)
  elif ((kind < 30)); then
    point
    batch+=(mousemove "$px" "$py" click --repeat 2 --delay 60 1)
  elif ((kind < 35)); then
    # A right click opens a list's menu; Escape closes it.
    point
    batch+=(mousemove "$px" "$py" click --delay 1 3 sleep 0.05 key Escape)
  elif ((kind < 37)); then
    # A right click, then an entry of the menu chosen with the arrow keys (Undo, Redo, Cut,
    # Copy, Paste, Delete, Select All), or Escape where there is no menu.
    point
    batch+=(mousemove "$px" "$py" click --delay 1 3 sleep 0.05)
    local down
    for ((down = RANDOM % 8; down > 0; --down)); do batch+=(key Down); done
    batch+=(key Return key Escape)
  elif ((kind < 43)); then
    point
    batch+=(mousemove "$px" "$py" click --delay 1 2)
  elif ((kind < 46)); then
    # A drag: in a list it selects text, or drags the selection somewhere else.
    point
    batch+=(mousemove "$px" "$py" mousedown 1)
    point
    batch+=(mousemove "$px" "$py" sleep 0.05 mouseup 1)
  elif ((kind < 60)); then
    batch+=(key --delay 5 $((RANDOM % 10)))
  elif ((kind < 64)); then
    batch+=(key --delay 5 "${letters[RANDOM % ${#letters[@]}]}")
  elif ((kind < 65)); then
    batch+=(key Menu sleep 0.05 key Escape)
  else
    batch+=(key --delay 5 "${keys[RANDOM % ${#keys[@]}]}")
  fi
  ((++actions)) || true
}

# Uses each kind of clipboard content once, through a paste and the list's menu, so that what
# Qt sets up on first use (menus, data conversions) is in place before memory is measured.
# The focus starts in Memo1.
warm_up() {
  local content type file
  for content in "${clipboard_contents[@]}"; do
    read -r type file <<<"$content"
    drop_clipboard
    xclip -quiet -selection clipboard -t "$type" -i "$work/$file" >/dev/null 2>&1 &
    clip_pid=$!
    xdotool sleep 0.2 key ctrl+v key Menu sleep 0.2 key Escape key ctrl+z
  done
  drop_clipboard
}

# Runs the program with the given arguments through actions_per_run actions, then checks it
# and closes it.
soak() {
  run_name=$1
  fail_context="soak, $run_name, seed $seed"
  shift
  launch "$program" "$@"
  wait_mapped "$wid" "the window"
  client_geometry
  warm_up
  local batches=$((actions_per_run / 25)) b i rss_start rss_end ticks_before ticks_after
  actions=0
  clipboard_changes=0
  for ((b = 0; b < batches; ++b)); do
    ((RANDOM % 3 == 0)) && change_clipboard
    batch=()
    for ((i = 0; i < 25; ++i)); do add_action; done
    xdotool "${batch[@]}" sleep 0.05 || fail "xdotool failed in batch $b"
    alive || fail "the program died in batch $b (actions up to $actions)"
    check_no_other_client "batch $b"
    if ((b == batches / 4)); then
      sleep 1
      rss_start=$(rss_kb)
    fi
  done
  # Escape closes a menu left open (one that opened only after its Escape, on a slow
  # machine); the phases of the last prediction end within three seconds.
  xdotool key Escape sleep 1 key Escape
  sleep 5
  alive || fail "the program died after the actions"
  check_only_the_form "after the actions"
  rss_end=$(rss_kb)
  ticks_before=$(cpu_ticks)
  sleep "$IDLE_SECONDS"
  ticks_after=$(cpu_ticks)
  echo "soak ($run_name): $actions actions, $clipboard_changes clipboard changes;" \
    "memory after the first quarter ${rss_start} kB, at the end ${rss_end} kB" \
    "(+$((rss_end - rss_start)) kB); idle CPU $((ticks_after - ticks_before)) ticks in" \
    "${IDLE_SECONDS} s"
  ((rss_end - rss_start < memory_bound_kb)) ||
    fail "memory grew by $((rss_end - rss_start)) kB, more than $memory_bound_kb kB"
  ((ticks_after - ticks_before <= IDLE_TICKS_BOUND)) ||
    fail "busy when left alone: $((ticks_after - ticks_before)) ticks in $IDLE_SECONDS s"

  close_form
}

# AddressSanitizer holds freed memory back (256 MB by default) to catch its later use; that
# would read as growth. A small hold still catches it soon after the free.
export ASAN_OPTIONS=${ASAN_OPTIONS:-}:quarantine_size_mb=4

start_virtual_display
soak normal
soak maximized --start=maximized
echo "ok (soak, seed $seed)"
