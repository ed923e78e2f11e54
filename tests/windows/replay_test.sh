#!/usr/bin/env bash
# The Windows replay tool under Wine against the Linux one, on the scripts of
# tests/replay_cases.sh. A script named on the command line is given by its Windows path, and
# the error lines, which go to the console in Windows' text mode, end in "\r\n" there.
#
#   replay_test.sh LINUX_REPLAY WINDOWS_REPLAY
#
# Runs with WINEPREFIX naming a prepared prefix.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR/../.. source=tests/replay_cases.sh
source "$(dirname "$0")/../replay_cases.sh"
windows=$2

run_windows() {
  local how=$1 script=$2
  shift 2
  if [[ $how == file ]]; then
    WINEDEBUG=-all wine "$windows" "$@" "$(winepath -w "$script")" </dev/null
  else
    WINEDEBUG=-all wine "$windows" "$@" <"$script"
  fi
}

console_lines() { sed 's/\r$//'; }

replay_cases "$1" Windows run_windows console_lines
