#!/usr/bin/env bash
# The replay tool built for Node against the Linux one: the scripts of tests/replay_cases.sh, then
# what the standard streams meet under Node: a script from a pipe that delivers it in pieces and
# from /dev/null, megabytes of output into a pipe read slowly, a full disk, and a reader that
# stops early (where Linux ends the tool by SIGPIPE).
#
#   replay_test.sh LINUX_REPLAY NODE_REPLAY_JS
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=../replay_cases.sh
source "$(dirname "$0")/../replay_cases.sh"
linux=$1
node_js=$2

# Runs the tool for Node as replay_cases asks, which calls it by name.
# shellcheck disable=SC2317
run_node() {
  local how=$1 script=$2
  shift 2
  if [[ $how == file ]]; then
    node "$node_js" "$@" "$script" </dev/null
  else
    node "$node_js" "$@" <"$script"
  fi
}

status=0
replay_cases "$linux" Node run_node || status=1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Each tool behind one command, which the shell lines below run as "$replay".
printf '#!/bin/sh\nexec "%s" "$@"\n' "$linux" >"$work/linux"
printf '#!/bin/sh\nexec node "%s" "$@"\n' "$node_js" >"$work/node"
chmod +x "$work/linux" "$work/node"
# 5,000 predictions: 5.5 MB of output, far more than a pipe or the tool's buffer holds.
for ((i = 0; i < 5000; i++)); do echo "$((i * 2000)) predict"; done >"$work/long_output"

streams=(
  "{ printf '0 cli'; sleep 0.2; printf 'ck 17\\n18'; sleep 0.2; printf '00 click 5\\n'; } |
     \"\$replay\" --epoch 1765843200"
  "\"\$replay\" --epoch 1765843200 </dev/null"
  "\"\$replay\" --epoch 1765843200 <\"$work/long_output\" | { sleep 1; cat; }"
  "cat \"$work/long_output\" | \"\$replay\" --epoch 1765843200 - | sha256sum"
  "\"\$replay\" --epoch 0 <\"$work/long_output\" >/dev/full"
  "printf '0 predict\\n' | \"\$replay\" --epoch 0 >/dev/full"
  "{ \"\$replay\" --epoch 0 <\"$work/long_output\"; echo \"status \$?\" >&2; } | head -c 10 >/dev/null"
  "{ \"\$replay\" --epoch 0 <\"$work/long_output\"; echo \"status \$?\" >&2; } | head -n 1"
)
count=0
for line in "${streams[@]}"; do
  for tool in linux node; do
    tool_status=0
    replay=$work/$tool bash -c "$line" >"$work/$tool.out" 2>"$work/$tool.err" || tool_status=$?
    echo "$tool_status" >"$work/$tool.status"
  done
  count=$((count + 1))
  what=$(tr -s ' \n' ' ' <<<"$line" | sed "s|$work/||g")
  for part in out err status; do
    cmp -s "$work/linux.$part" "$work/node.$part" || {
      echo "FAIL (replay streams): $what: the $part differs: $(head -c 200 "$work/node.$part") /" \
        "$(head -c 200 "$work/linux.$part")"
      status=1
    }
  done
done
# Not vacuous: the slow pipe carries the whole output, the full disk and the early reader end the
# Linux tool as they should.
[[ $("$linux" --epoch 1765843200 <"$work/long_output" | wc -c) -gt 5000000 ]] ||
  { echo "FAIL (replay streams): the long output is not long"; status=1; }
grep -qx 'status 141' <(replay=$work/linux bash -c "${streams[6]}" 2>&1) ||
  { echo "FAIL (replay streams): SIGPIPE does not end the Linux tool"; status=1; }
((status)) || echo "PASS (replay streams): $count shell lines give the same output, errors and status"
exit $status
