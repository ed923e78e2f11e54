#!/usr/bin/env bash
# The launch benchmark under Wine: zentavo.exe against the bare Qt window cross-built the same
# way (zentavo-bench-bare.exe), both started through Wine on a private virtual display with
# openbox and measured by the Linux zentavo-bench-launch as it measures the Linux programs
# (launch to mapped, to first full frame, CPU time, peak memory of the Wine process). Builds
# the Windows programs first (tools/windows.sh).
#
# Settings (environment): LAUNCH_PAIRS (11), IDLE_PAIRS (0), IDLE_SECONDS (10).
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/windows.sh build
export CCACHE_BASEDIR=$PWD
export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
cmake --preset bench >/dev/null
cmake --build --preset bench --target zentavo-bench-launch
work=$(mktemp -d)
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree,mshtml="
source tools/virtual_display.sh
trap 'wineserver -k 2>/dev/null || true; stop_virtual_display; rm -rf "$work"' EXIT

# Both programs in one folder with Qt's DLLs, each started by a script that becomes Wine.
cp -r build/windows/stage/Zentavo "$work/programs"
cp build/windows/windows/zentavo-bench-bare.exe "$work/programs/"
for name in zentavo zentavo-bench-bare; do
  printf '#!/bin/sh\nexec wine "%s" "$@"\n' "$work/programs/$name.exe" >"$work/$name"
  chmod +x "$work/$name"
done

start_virtual_display
wineboot -i >/dev/null 2>&1
wineserver -w
# Wine's server stays up between launches, as Windows does: each launch costs the program's
# start, not Wine's.
wineserver -p
build/bench/bench/zentavo-bench-launch "$work/zentavo-bench-bare" "$work/zentavo" \
  --pairs "${LAUNCH_PAIRS:-11}" --idle-pairs "${IDLE_PAIRS:-0}" --idle-seconds "${IDLE_SECONDS:-10}"
