#!/usr/bin/env bash
# Sets up what is missing, builds the program and runs it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release

# Until the window lands this shows one prediction, as the replay tool draws it for a click
# on number 17 at the current time.
echo "0 click 17" | build/release/tools/replay/zentavo-replay --epoch "$(date +%s)" "$@"
