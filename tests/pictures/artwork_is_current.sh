#!/usr/bin/env bash
# Runs the artwork generator ($1) into a scratch folder and compares its output with the
# committed pictures ($2), so that drawing code and committed files cannot drift apart.
set -euo pipefail
generator=$1
committed=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export XDG_RUNTIME_DIR=$scratch QT_QPA_PLATFORM=offscreen

"$generator" "$scratch/out"
status=0
for file in "$scratch"/out/*; do
  name=$(basename "$file")
  if ! cmp -s "$file" "$committed/$name"; then
    echo "FAIL: $name differs from the generator's output"
    status=1
  fi
done
if ((status)); then
  echo "Regenerate the artwork as the README says (\"Regenerating the artwork\")."
fi
exit $status
