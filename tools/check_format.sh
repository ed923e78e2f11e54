#!/usr/bin/env bash
# Fails, naming each file and the command that fixes it, when a C++ file of the tree is not
# formatted as the root .clang-format says. The files are the .h and .cpp files git tracks, or,
# outside a git checkout, those of the tree but its build folders.
#
#   check_format.sh [SOURCE_DIR]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"
source tools/tree_files.sh

mapfile -t files < <(tree_files | grep -E '\.(h|cpp)$')
if ((${#files[@]} == 0)); then
  echo "check_format: no C++ files found in $PWD" >&2
  exit 1
fi

if ! command -v clang-format >/dev/null; then
  echo "check_format: clang-format not found (bash tools/setup.sh installs it)" >&2
  exit 1
fi
# One run over all files; --dry-run reports each place to change as "FILE:LINE:COL: error: ...".
mapfile -t unformatted < <(clang-format --dry-run --Werror "${files[@]}" 2>&1 |
  sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: .*/\1/p' | sort -u)
if ((${#unformatted[@]})); then
  echo "check_format: not formatted: ${unformatted[*]}" >&2
  echo "check_format: fix with: clang-format -i ${unformatted[*]}" >&2
  exit 1
fi
echo "check_format: ${#files[@]} files formatted"
