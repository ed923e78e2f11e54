#!/usr/bin/env bash
# Times the replay tool ($1) on scripts of doubling size in five shapes, and prints for each
# step the script's size, the time, its ratio to the step before (about 2 when the time is
# linear in the input, 4 when quadratic) and the peak memory:
#   long_lines   Memo1 holds 100,000 entries "7" and one entry of 1 MB of "x" per step, which
#                a prediction copies into its pool; the final line prints that pool.
#   short_lines  Memo1 holds 400,000 short entries per step; a prediction draws from them.
#   many_lists   100,000 text events per step, in turn into each of the six lists, then a
#                prediction.
#   long_runs    10,000 clicks per step, 2 s of virtual time apart: a prediction each, drawn
#                to the end.
#   long_draw    Memo1 holds one entry of 8 MB of "x" per step, which a prediction copies into
#                its pool and draws, into Label2 and a tick line.
# Then the script of the report that found the fault: one text line of 100,000 entries "7" and
# a last entry of 1 MB of "x" (1.3 MB), once quadratic.
set -euo pipefail
tool=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The shapes, step $1: each writes its script to standard output.
long_lines() {
  awk -v step="$1" 'BEGIN {
    x = "x"; while (length(x) < 1048576) x = x x
    printf "0 text 1 "
    for (i = 0; i < step; ++i) {
      for (j = 0; j < 100000; ++j) printf "7\\n"
      printf "%s\\n", x
    }
    printf "\n0 predict\n"
  }'
}
short_lines() {
  awk -v n=$((400000 * $1)) 'BEGIN {
    printf "0 text 1 "; for (i = 0; i < n; ++i) printf "%d\\n", i % 37; printf "\n0 predict\n"
  }'
}
many_lists() {
  awk -v n=$((100000 * $1)) 'BEGIN {
    for (i = 0; i < n; ++i) printf "%d text %d %d\\n%d\\n%d\n", i, i % 6 + 1, i % 37, (i + 1) % 37, (i + 2) % 37
    printf "%d predict\n", n
  }'
}
long_draw() {
  awk -v step="$1" 'BEGIN {
    x = "x"; while (length(x) < 8388608) x = x x
    printf "0 text 1 "
    for (i = 0; i < step; ++i) printf "%s", x
    printf "\n0 predict\n"
  }'
}
long_runs() {
  awk -v n=$((10000 * $1)) 'BEGIN { for (i = 0; i < n; ++i) printf "%d click %d\n", i * 2000, i % 37 }'
}

# Runs the tool on script $1; sets seconds and peak_kb.
measure() {
  local start end
  start=$(date +%s%N)
  /usr/bin/time -f %M -o "$scratch/peak" "$tool" --epoch 1765843200 "$1" >/dev/null
  end=$(date +%s%N)
  seconds=$(awk -v ns=$((end - start)) 'BEGIN {printf "%.3f", ns / 1e9}')
  peak_kb=$(<"$scratch/peak")
}

echo "replay tool, inputs of doubling size (ratio: time against the step before; 2 is linear)"
for shape in long_lines short_lines many_lists long_runs long_draw; do
  previous=
  for step in 1 2 4 8; do
    script=$scratch/$shape
    "$shape" "$step" >"$script"
    measure "$script"
    ratio=$([[ -n $previous ]] && awk -v a="$seconds" -v b="$previous" \
      'BEGIN {printf "%.2f", (b > 0 ? a / b : 0)}' || echo "-")
    printf '  %-12s x%d  %8.1f MB  %7s s  ratio %5s  peak %7.1f MB\n' "$shape" "$step" \
      "$(awk -v n="$(stat -c %s "$script")" 'BEGIN {print n / 1048576}')" "$seconds" "$ratio" \
      "$(awk -v k="$peak_kb" 'BEGIN {print k / 1024}')"
    previous=$seconds
  done
done

script=$scratch/report
long_lines 1 | head -n1 | sed 's/^0 text 1/0 text 4/; s/\\n$//' >"$script"
measure "$script"
printf '  the reported 1.3 MB script (100,000 entries and one of 1 MB): %s s, peak %s MB\n' \
  "$seconds" "$(awk -v k="$peak_kb" 'BEGIN {print k / 1024}')"
