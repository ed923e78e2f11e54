#!/usr/bin/env bash
# Installs the build into a temporary prefix as the README says (stripped), validates the
# desktop files there, and runs the installed replay tool.
set -euo pipefail
build=$1
here=$(dirname "$0")
source "$here/check_desktop_files.sh"
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" --strip >/dev/null

check_desktop_files "$prefix/share"
# The 32 x 32 icon is the very picture the window shows.
cmp "$prefix/share/icons/hicolor/32x32/apps/org.zentavo.zentavo.png" "$here/../../assets/icon.png"
# A game's programs and their pages, in section 6; the programs without debugging symbols.
for program in zentavo zentavo-replay; do
  test -s "$prefix/share/man/man6/$program.6"
  description=$(file -b "$prefix/games/$program")
  if [[ $description != *", stripped"* ]]; then
    echo "installed $program is not stripped: $description" >&2
    exit 1
  fi
done
out=$(echo "0 click 17" | "$prefix/games/zentavo-replay" --epoch 1765843200)
lines=$(printf '%s\n' "$out" | wc -l)
if [[ $lines -ne 19 ]]; then
  echo "installed zentavo-replay printed $lines lines, not 19" >&2
  exit 1
fi
"$prefix/games/zentavo-replay" --version | grep -qx 'zentavo-replay 1.5.0'
echo "install_prefix: ok"
