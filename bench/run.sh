#!/usr/bin/env bash
# Builds the optimised programs with the benchmarks (the bench preset) and runs the benchmarks
# that print figures: picture decoding, the replay tool on inputs of doubling size, the X
# display probe, the window's longest tick after a large paste, the program's start-up, memory
# and idle wake-ups against a bare Qt window, and the pacing of the phase timers. The launch
# benchmark always runs on a private virtual display (Xvfb with openbox), so its figures
# compare across machines and sessions.
#
# Settings (environment): LAUNCH_PAIRS (31), IDLE_PAIRS (3), IDLE_SECONDS (10),
# PACING_TICKS (1000).
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh test
export CCACHE_BASEDIR=$PWD
export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
cmake --preset bench >/dev/null
cmake --build --preset bench
bin=build/bench

"$bin/bench/zentavo-bench-decode"
bash bench/replay_bench.sh "$bin/tools/replay/zentavo-replay"

source tools/virtual_display.sh
trap stop_virtual_display EXIT
start_virtual_display
"$bin/bench/zentavo-bench-display"
"$bin/bench/zentavo-bench-paste" 200
"$bin/bench/zentavo-bench-paste" 2048
"$bin/bench/zentavo-bench-launch" "$bin/bench/zentavo-bench-bare" "$bin/ui/zentavo" \
  --pairs "${LAUNCH_PAIRS:-31}" --idle-pairs "${IDLE_PAIRS:-3}" \
  --idle-seconds "${IDLE_SECONDS:-10}"
stop_virtual_display

"$bin/bench/zentavo-bench-pacing" "${PACING_TICKS:-1000}"
