#!/usr/bin/env bash
# Sets up what is missing, then runs the whole test suite in four passes:
# - sanitize: every test, the real-window and window-manager ones among them, built under
#   AddressSanitizer and UndefinedBehaviorSanitizer;
# - release: what needs the optimised build (label "optimised"): installing, packaging (a
#   package must not carry sanitizer builds), the soak's memory bound and the replay tool
#   running out of memory (under a limit of address space, which the sanitizers exceed);
# - fuzz: the fuzz targets, briefly, from their seeds (clang's libFuzzer), when clang is there;
# - windows: the Windows build (tools/windows.sh build), then its tests under Wine (the test
#   preset "windows", label "windows" of the release build): the engine's tables, the replay
#   tool against the Linux one, the window, what a screen reader is told, the installer's round
#   trip, the exploit mitigations and a second build that must give the same bytes;
# - browser: the WebAssembly build (tools/browser.sh test, which runs the test preset "browser"
#   over the release build's tests labelled "browser", with the same rerun rule): the page in
#   headless Chromium, and the replay tool for Node against the Linux one. The browser's tests
#   that need no WebAssembly build (the JavaScript's format and lint, the page's server, its
#   cache's name) run in the sanitize pass.
# Independent tests run side by side: each real-window test has a display and a bus of its own.
# A test that fails runs once more before the pass fails: the window-manager tests time what
# another program (mutter, kwin, Orca) does, which a loaded two-core machine can delay past
# their bounds now and then. Both runs show in the output, so a test that fails once is seen.
# A compiler cache keeps a second run from compiling again what has not changed.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh test
bash tools/windows.sh packages
bash tools/browser.sh packages

# Paths within the tree are kept relative, and the build folder's own path out of the key, so that
# clones at other paths share the cache (the debugging information of an object then names the
# folder of the clone that compiled it first).
export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=true
export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache

# What the Windows and the browser builds need, Qt for MinGW and for WebAssembly above all (half
# an hour and twenty minutes on two cores the first time, cached after), and the web page
# itself, are built beside the Linux passes at the lowest priority: their window tests leave the
# processors idle much of the time, and get them back at once when they need them.
# Both scripts put the compiler cache in front of the compiler for their own programs, not for Qt.
mkdir -p build
beside=(env -u CMAKE_C_COMPILER_LAUNCHER -u CMAKE_CXX_COMPILER_LAUNCHER setsid nice -n 19)
windows_log=build/windows-deps.log
"${beside[@]}" bash tools/windows.sh deps >"$windows_log" 2>&1 &
windows_deps=$!
browser_log=build/browser-deps.log
"${beside[@]}" bash tools/browser.sh build >"$browser_log" 2>&1 &
browser_deps=$!
# A pass that fails ends the run, and the builds beside it with it.
trap 'kill -- -"$windows_deps" -"$browser_deps" 2>/dev/null || true' EXIT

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

# Waits for what the build $1 (windows or browser) needs, built by process $2 with its output in
# $3, then runs that build's pass, the command that follows.
cross_pass() {
  local name=$1 deps=$2 log=$3 start=$SECONDS
  shift 3
  if ! wait "$deps"; then
    tail -n 60 "$log" >&2
    echo "test: building what the $name pass needs failed (log: $log)" >&2
    exit 1
  fi
  echo "test: what the $name pass needs was built $((SECONDS - start)) s after the passes before"
  start=$SECONDS
  "$@"
  echo "test: the $name pass took $((SECONDS - start)) s"
}

# The Windows tests are registered in the release build, whose replay tool the pass above built;
# their preset reruns a failing test once, as the passes above do.
windows_pass() {
  bash tools/windows.sh build
  ctest --preset windows
}

cross_pass windows "$windows_deps" "$windows_log" windows_pass
cross_pass browser "$browser_deps" "$browser_log" bash tools/browser.sh test
trap - EXIT
echo "test: all passes took $SECONDS s"
