#!/usr/bin/env bash
# Times the replay tool ($1) on scripts that fill Memo1 with 10,000 and 40,000 entries and
# start a prediction, so that the final line prints a long pool. Linear printing takes about
# four times as long for four times the entries.
set -euo pipefail
tool=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

for entries in 10000 40000; do
  script=$scratch/list_$entries.txt
  { printf '0 text 1 '; seq -s '\n' 1 "$entries" | tr -d '\n'; printf '\n0 predict\n'; } >"$script"
  TIMEFORMAT="replay, $entries entries: %3R s"
  time "$tool" --epoch 0 "$script" >/dev/null
done
