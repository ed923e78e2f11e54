#!/usr/bin/env bash
# Sets up what is missing, builds everything under AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh
cmake --preset sanitize
cmake --build --preset sanitize
ctest --preset sanitize
