#!/usr/bin/env bash
# Fails, naming each file and the command that shows what to change, when shellcheck finds
# anything in a shell script of the tree, as strict as the root .shellcheckrc says. The scripts
# are the .sh files and those whose first line runs bash or sh, of the files git tracks or,
# outside a git checkout, of the tree but its build folders.
#
#   check_shell.sh [SOURCE_DIR]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"
source tools/tree_files.sh

mapfile -t files < <(scripts_of sh 'bash|sh')
if ((${#files[@]} == 0)); then
  echo "check_shell: no shell scripts found in $PWD" >&2
  exit 1
fi
if ! command -v shellcheck >/dev/null; then
  echo "check_shell: shellcheck not found (bash tools/setup.sh installs it)" >&2
  exit 1
fi

# One run over all scripts, each finding on a line as "FILE:LINE:COL: LEVEL: ... [SCnnnn]". The
# exit status is 1 when it finds something, and above 1 when it cannot check at all.
status=0
findings=$(shellcheck --format=gcc "${files[@]}" 2>&1) || status=$?
if ((status > 1)); then
  echo "$findings" >&2
  echo "check_shell: shellcheck failed with status $status" >&2
  exit 1
fi
if ((status == 1)); then
  echo "$findings" >&2
  mapfile -t dirty < <(sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: .*/\1/p' <<<"$findings" | sort -u)
  echo "check_shell: findings in: ${dirty[*]}" >&2
  echo "check_shell: fix what this shows, each finding explained: shellcheck ${dirty[*]}" >&2
  echo "check_shell: (the fixes shellcheck knows itself: shellcheck -f diff ${dirty[*]} | git apply)" >&2
  exit 1
fi
echo "check_shell: ${#files[@]} shell scripts clean"
