#!/usr/bin/env bash
# Sets up what is missing, then runs the whole test suite: every test built under
# AddressSanitizer and UndefinedBehaviorSanitizer, then every test again on the optimised
# build, which alone also installs and packages the programs (a package must not carry
# sanitizer builds). Last, the fuzz targets run briefly from their seeds (clang's libFuzzer),
# when clang is there.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh

cmake --preset sanitize
cmake --build --preset sanitize
ctest --preset sanitize

cmake --preset release
cmake --build --preset release
ctest --preset release

if command -v clang++ >/dev/null; then
  cmake --preset fuzz
  cmake --build --preset fuzz
  ctest --preset fuzz
else
  echo "test: clang++ not found, the fuzz targets are skipped"
fi
