#!/usr/bin/env bash
# Builds the fuzz targets and runs one of them for longer: bash fuzz/run.sh NAME [SECONDS].
# NAME is decode_jpeg, read_script, replay_run or memo_text; SECONDS defaults to 600.
set -euo pipefail
cd "$(dirname "$0")/.."
name=${1:?usage: bash fuzz/run.sh decode_jpeg|read_script|replay_run|memo_text [SECONDS]}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target "fuzz_$name"
bash fuzz/fuzz_target.sh "build/fuzz/fuzz/fuzz_$name" "$name" -max_total_time="${2:-600}"
