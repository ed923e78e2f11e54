#!/usr/bin/env bash
# A Wine prefix for the Windows tests, and the environment they run in: Windows in English
# whatever the contributor's own language, no menu entries in the user's own desktop, no offer
# to install .NET or a web engine, Wine's messages off, and the MinGW runtime where the
# compiler has it, for the test programs that load it.
#
#   wine_prefix.sh PREFIX create            makes PREFIX afresh
#   wine_prefix.sh PREFIX run COMMAND...    runs COMMAND with WINEPREFIX naming PREFIX
#   wine_prefix.sh PREFIX fresh COMMAND...  makes PREFIX afresh, runs COMMAND in it, removes it
#   wine_prefix.sh PREFIX remove            ends PREFIX's Wine processes and removes it
#
# The CTest fixture windows_wine shares one prefix among the tests that leave it as they found
# it; a test that changes what the others see (the installer's) gets a fresh one, so that a
# second run after a failure starts from a new prefix too.
set -euo pipefail
if (($# < 2)); then
  echo "usage: $0 PREFIX create|remove|run COMMAND...|fresh COMMAND..." >&2
  exit 2
fi
prefix=$1
action=$2
shift 2

export WINEPREFIX=$prefix WINEDEBUG=-all
unset LANGUAGE LC_MESSAGES
export LC_ALL=C.UTF-8 LANG=C.UTF-8
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree,mshtml="
runtime() { dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name="$1")"; }
WINEPATH="$(runtime libstdc++-6.dll);$(runtime libwinpthread-1.dll)"
export WINEPATH

remove() {
  wineserver -k 2>/dev/null || true
  rm -rf "$prefix"
}

create() {
  local start=$SECONDS
  remove
  mkdir -p "$(dirname "$prefix")"
  wineboot -i >/dev/null 2>&1
  wineserver -w
  [[ -f $prefix/drive_c/windows/system32/uiautomationcore.dll ]] || {
    echo "wine prefix: wineboot made no Windows folder in $prefix" >&2
    exit 1
  }
  echo "wine prefix: $prefix ready after $((SECONDS - start)) s"
}

case $action in
  create) create ;;
  remove) remove ;;
  run) exec "$@" ;;
  fresh)
    create
    status=0
    "$@" || status=$?
    remove
    exit $status
    ;;
  *)
    echo "usage: $0 PREFIX create|remove|run COMMAND...|fresh COMMAND..." >&2
    exit 2
    ;;
esac
