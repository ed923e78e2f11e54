#!/usr/bin/env bash
# Runs the fuzz target $1 (built from NAME.cpp, NAME = $2) from its committed seeds, with its
# dictionary, a fixed seed and the libFuzzer options that follow (such as -runs=N or
# -max_total_time=S). New inputs go to a scratch folder, never to the committed seeds; an
# input that fails is kept in build/fuzz-findings/NAME/ and the run fails.
set -euo pipefail
binary=$1
name=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
seeds=("$here/corpus/$name")
# The decoder is seeded with the program's own pictures too.
[[ $name == decode_jpeg ]] && seeds+=("$here/../assets")
findings=$here/../build/fuzz-findings/$name
mkdir -p "$findings"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

"$binary" -seed=1 -dict="$here/$name.dict" -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$findings/" "$@" "$scratch" "${seeds[@]}"
