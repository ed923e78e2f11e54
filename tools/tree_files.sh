# shellcheck shell=bash
# The files the source checks read (check_format.sh, check_shell.sh, check_python.sh). Source
# this file from the tree's root folder.

# Prints the files of the tree, one a line: the ones git tracks, or, outside a git checkout,
# every file but those of the build folders.
tree_files() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files
  else
    find . \( -path ./build -o -path './obj-*' -o -path ./.git \) -prune -o -type f -print |
      sed 's|^\./||' | LC_ALL=C sort
  fi
}

# Prints the scripts of a language, one a line: the files of the tree whose name ends in .$1,
# and those whose first line runs one of the programs named by the extended regular expression
# $2 (such as "#!/usr/bin/env bash" or "#!/bin/sh -e" for 'bash|sh').
scripts_of() {
  local suffix=$1 programs=$2
  local -a files
  mapfile -t files < <(tree_files)
  {
    printf '%s\n' "${files[@]}" | grep -E "\\.$suffix\$" || true
    # Only the first line of each file is read (nextfile), binary files among them.
    # shellcheck disable=SC2016 # an awk program
    printf '%s\0' "${files[@]}" | xargs -0 -r awk -v programs="$programs" \
      'FNR == 1 && $0 ~ ("^#![ \t]*([^ \t]*/)?(env[ \t]+)?(" programs ")([ \t]|$)") { print FILENAME }
       { nextfile }'
  } | LC_ALL=C sort -u
}
