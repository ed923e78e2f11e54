#!/usr/bin/env bash
# Builds the optimised programs and runs the benchmarks that print figures: picture decoding,
# the replay tool on long lists, launch to first painted frame, and the pacing of the phase
# timers. Without a display the launch benchmark runs on a virtual one (Xvfb with openbox).
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release
bin=build/release

"$bin/bench/zentavo-bench-decode"
bash bench/replay_bench.sh "$bin/tools/replay/zentavo-replay"

if [[ -z ${DISPLAY:-} ]]; then
  source tools/virtual_display.sh
  trap stop_virtual_display EXIT
  start_virtual_display
fi
"$bin/bench/zentavo-bench-launch" "$bin/ui/zentavo" "${LAUNCH_RUNS:-15}"
"$bin/bench/zentavo-bench-pacing" "${PACING_TICKS:-1000}"
