#!/usr/bin/env bash
# The Windows replay tool under Wine against the Linux one: for the replay tests' scripts, the
# same bytes on standard output, the same exit status, and for bad input the same error line.
# A script with "\r\n" line ends, as Windows editors write them, must give what its "\n" form
# gives.
#
#   replay_test.sh LINUX_REPLAY WINDOWS_REPLAY
#
# Runs with WINEPREFIX naming a prepared prefix.
set -euo pipefail
linux=$1
windows=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

# Each case: the arguments, a tab, then the script with printf's escapes.
long_list=$(seq -s '\\n' 1000 1999)
cases=(
  $'--epoch 1765843200\t0 click 17\\n'
  $'--epoch 1765843200\t0 click 17\\r\\n1800 click 5\\r\\n'
  $'--epoch 0\t0 predict\\n2500 win\\n5000 clear\\n5001 click 0\\n9000 win\\n'
  $'--epoch 4294967295\t0 click 36\\n100 click 1\\n2000 predict\\n'
  $'--epoch 9223372036854775807 --until 900\t0 click 5\\n'
  $'--epoch 1765843200\t0 text 1 5\\\\n7\\\\n9\\n0 text 4 \xc3\xa4\\\\n17\\n10 click 3\\n'
  "--epoch 1765843200"$'\t'"0 text 2 $long_list\\n0 click 20\\n"
  $'--epoch 0\t0 click 1\\n1 fly\\n'
  $'--epoch 0\t0 click 40\\n'
  $'--epoch 0\t0 win \\r\\t\\n'
  $'--epoch 0\t\\xff\\xfe click 1\\n'
  $'--epoch 0 --frobnicate\t'
  $'--version\t'
  $'--help\t'
)
for entry in "${cases[@]}"; do
  read -r -a args <<<"${entry%%$'\t'*}"
  printf "${entry#*$'\t'}" >"$work/script"
  linux_status=0
  "$linux" "${args[@]}" <"$work/script" >"$work/linux.out" 2>"$work/linux.err" ||
    linux_status=$?
  windows_status=0
  WINEDEBUG=-all wine "$windows" "${args[@]}" <"$work/script" >"$work/windows.out" \
    2>"$work/windows.err" || windows_status=$?
  what="${args[*]} | $(head -c 60 "$work/script" | cat -v | tr '\n' ' ')"
  if ! cmp -s "$work/linux.out" "$work/windows.out"; then
    echo "FAIL (replay): $what: standard output differs: $(cmp "$work/linux.out" "$work/windows.out")"
    status=1
  elif ((linux_status != windows_status)); then
    echo "FAIL (replay): $what: status $windows_status on Windows, $linux_status on Linux"
    status=1
  # Error lines go to the console, in Windows' text mode: "\r\n" ends them there.
  elif ! cmp -s "$work/linux.err" <(sed 's/\r$//' "$work/windows.err"); then
    echo "FAIL (replay): $what: errors differ: $(cat "$work/windows.err") / $(cat "$work/linux.err")"
    status=1
  fi
done
# The cases are not vacuous: the first gives the 18 draws and the final state.
[[ $(grep -c '"tick"' <<<"$(printf '0 click 17\n' | "$linux" --epoch 1765843200)") -eq 18 ]] ||
  { echo "FAIL (replay): the Linux tool draws no prediction"; status=1; }
((status)) || echo "PASS (replay): ${#cases[@]} scripts give the same bytes"
exit $status
