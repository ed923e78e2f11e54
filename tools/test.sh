#!/usr/bin/env bash
# Sets up what is missing, then runs the whole test suite in three passes:
# - sanitize: every test, the real-window and window-manager ones among them, built under
#   AddressSanitizer and UndefinedBehaviorSanitizer;
# - release: what needs the optimised build (label "optimised"): installing, packaging (a
#   package must not carry sanitizer builds) and the soak's memory bound;
# - fuzz: the fuzz targets, briefly, from their seeds (clang's libFuzzer), when clang is there.
# Independent tests run side by side: each real-window test has a display and a bus of its own.
# A test that fails runs once more before the pass fails: the window-manager tests time what
# another program (mutter, kwin, Orca) does, which a loaded two-core machine can delay past
# their bounds now and then. Both runs show in the output, so a test that fails once is seen.
# A compiler cache keeps a second run from compiling again what has not changed.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh test

export CCACHE_BASEDIR=$PWD
export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
jobs=$(nproc)

# Runs one pass (configure, build, test) and says how long it took.
pass() {
  local preset=$1 start=$SECONDS
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  ctest --preset "$preset" --parallel "$jobs" --repeat until-pass:2
  echo "test: the $preset pass took $((SECONDS - start)) s"
}

pass sanitize
pass release
if command -v clang++ >/dev/null; then
  pass fuzz
else
  echo "test: clang++ not found, the fuzz targets are skipped"
fi
echo "test: all passes took $SECONDS s"
