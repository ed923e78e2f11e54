#!/usr/bin/env bash
# Builds the optimised programs and runs the benchmarks that print figures: picture decoding,
# the X display probe, launch to first painted frame, and the pacing of the phase timers.
# Without a display the probe and the launch benchmark run on a virtual one (Xvfb with openbox).
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release
bin=build/release

"$bin/bench/zentavo-bench-decode"

if [[ -z ${DISPLAY:-} ]]; then
  source tools/virtual_display.sh
  trap stop_virtual_display EXIT
  start_virtual_display
fi
"$bin/bench/zentavo-bench-platform"
"$bin/bench/zentavo-bench-launch" "$bin/ui/zentavo" "${LAUNCH_RUNS:-15}"
"$bin/bench/zentavo-bench-pacing" "${PACING_TICKS:-1000}"
