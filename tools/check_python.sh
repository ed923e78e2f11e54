#!/usr/bin/env bash
# Checks the Python scripts of the tree, the .py files and those whose first line runs python3,
# of the files git tracks or, outside a git checkout, of the tree but its build folders:
#
#   check_python.sh format [SOURCE_DIR]   fails, naming each file and the command that formats
#                                         it, when black would format a script otherwise
#                                         (pyproject.toml: 100 columns)
#   check_python.sh lint [SOURCE_DIR]     fails, naming each file and what flake8 finds in it
#                                         (pycodestyle's style and pyflakes' errors: names unused
#                                         or undefined; .flake8)
set -euo pipefail
mode=${1:-}
cd "${2:-$(dirname "$0")/..}"
source tools/tree_files.sh

case $mode in
  format) tool=black ;;
  lint) tool=flake8 ;;
  *)
    echo "usage: check_python.sh format|lint [SOURCE_DIR]" >&2
    exit 2
    ;;
esac
mapfile -t files < <(scripts_of py 'python3?')
if ((${#files[@]} == 0)); then
  echo "check_python: no Python scripts found in $PWD" >&2
  exit 1
fi
if ! command -v "$tool" >/dev/null; then
  echo "check_python: $tool not found (bash tools/setup.sh installs it)" >&2
  exit 1
fi

# Both tools exit with 1 when they find something to change, and with another status when they
# cannot read a file (black: 123).
status=0
if [[ $mode == format ]]; then
  # black says "would reformat FILE" for each file it would change.
  output=$(black --check "${files[@]}" 2>&1) || status=$?
  mapfile -t dirty < <(sed -n 's/^would reformat //p' <<<"$output")
  fix="black ${dirty[*]}"
else
  # flake8 gives each finding on a line as "FILE:LINE:COL: CODE message".
  output=$(flake8 "${files[@]}" 2>&1) || status=$?
  mapfile -t dirty < <(sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: .*/\1/p' <<<"$output" | sort -u)
  fix="change by hand what flake8 finds, then run again: flake8 ${dirty[*]}"
fi
if ((status == 1 && ${#dirty[@]})); then
  [[ $mode == format ]] || echo "$output" >&2
  echo "check_python: not clean ($tool): ${dirty[*]}" >&2
  echo "check_python: fix with: $fix" >&2
  exit 1
fi
if ((status != 0)); then
  echo "$output" >&2
  echo "check_python: $tool failed with status $status" >&2
  exit 1
fi
echo "check_python: ${#files[@]} Python scripts clean ($tool)"
