#!/usr/bin/env bash
# Runs the embedded-picture tests ($1) under strace and fails if they open anything in the
# pictures' source folder ($2) or any JPEG or PNG file: the pictures must come from the binary.
set -euo pipefail
tests=$1
folder=$2
log=$(mktemp)
trap 'rm -f "$log"' EXIT

strace -f -qq -e trace=%file -o "$log" "$tests" --gtest_filter='EmbeddedPictures.*'
# Make sure the trace saw the test binary at work before trusting an absence in it.
grep -q 'execve(' "$log" || { echo "FAIL: strace recorded nothing"; exit 1; }
if grep -E "\"$folder|\\.(jpg|png)\"" "$log"; then
  echo "FAIL: the tests opened picture files instead of reading the program's resources"
  exit 1
fi
