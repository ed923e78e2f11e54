#!/usr/bin/env bash
# Two Windows builds of one tree give the same bytes: the tree is copied to another folder and
# built again there, later, in another time zone and with another umask, without the compiler
# cache (tools/windows.sh dist), and its programs, installer and zip must equal those of the
# build in the tree. Prints the sha256 of each artifact from both builds, and for the first
# artifact that differs (the others hold it, or were built from it), what differs as diffoscope
# shows it, bounded in size and time so that a failure stays readable.
#
#   reproducible_test.sh
#
# Runs from the project's folder after tools/windows.sh has built build/windows/stage and
# build/windows/dist, with the SOURCE_DATE_EPOCH that build had: the commit's, unless it was set.
set -euo pipefail
cd "$(dirname "$0")/../.."
# shellcheck source-path=SCRIPTDIR/../..
source tools/source_date_epoch.sh
copy=$(mktemp -d)/elsewhere/zentavo
trap 'rm -rf "$(dirname "$(dirname "$copy")")"' EXIT
mkdir -p "$copy"
tar --exclude=./build --exclude=./.git --exclude=./node_modules -cf - . | tar -xf - -C "$copy"

echo "reproducible: building again in $copy without ccache"
(cd "$copy" && umask 0002 && CCACHE_DISABLE=1 TZ=Pacific/Auckland bash tools/windows.sh dist) \
  >"$copy.log" 2>&1 || {
  tail -n 40 "$copy.log" >&2
  echo "FAIL (reproducible): the second build failed" >&2
  exit 1
}

# What diffoscope shows of two files that differ: at most about 12 KB of text. It disassembles
# the programs, which takes minutes on a loaded machine: after ten it is given up.
show_difference() {
  local status=0
  timeout 600 diffoscope --text - --text-color never --max-text-report-size 12000 \
    --max-diff-block-lines 40 --max-page-diff-block-lines 40 "$1" "$2" 2>&1 || status=$?
  ((status != 124)) || echo "reproducible: diffoscope gave no answer within 600 s"
}

status=0
artifacts=(stage/Zentavo/zentavo.exe stage/Zentavo/zentavo-replay.exe)
artifacts+=("$(cd build/windows && ls dist/zentavo-*-setup.exe)")
artifacts+=("$(cd build/windows && ls dist/zentavo-*-x64.zip)")
for artifact in "${artifacts[@]}"; do
  first=$(sha256sum <"build/windows/$artifact" | cut -d' ' -f1)
  second=$(sha256sum <"$copy/build/windows/$artifact" | cut -d' ' -f1)
  echo "reproducible: $first $second $(basename "$artifact")"
  if [[ $first != "$second" ]]; then
    echo "FAIL (reproducible): $artifact differs:" \
      "$(cmp "build/windows/$artifact" "$copy/build/windows/$artifact" | head -n1)" >&2
    ((status)) || show_difference "build/windows/$artifact" "$copy/build/windows/$artifact" >&2
    status=1
  fi
done
((status)) || echo "PASS (reproducible): ${#artifacts[@]} artifacts the same from two builds"
exit $status
