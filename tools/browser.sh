#!/usr/bin/env bash
# Builds Zentavo for the browser (WebAssembly) on Debian 12, serves it, and tests it in headless
# Chromium.
#
#   bash tools/browser.sh [packages|deps|build|serve|test]
#
# packages installs what is missing from Debian (emscripten, Chromium, the host's Qt tools) and
#        adds the deb-src entries, and nothing else.
# deps   does the above and builds Qt and libjpeg-turbo for WebAssembly from Debian's source
#        packages, once, into a cache outside the tree (${XDG_CACHE_HOME:-~/.cache}/zentavo/wasm),
#        keyed by their versions and options.
# build  (the default) does the above, then builds the web page into build/browser/page (its
#        entry is index.html; any static web host can serve the folder as it is) and the replay
#        tool for Node as build/browser/zentavo-replay.js, which
#        `node build/browser/zentavo-replay.js` runs with the Linux tool's arguments.
# serve  does the build, then serves the page on http://127.0.0.1:8080/ (another port with
#        PORT=) until stopped.
# test   does the build and runs the browser tests: the page in headless Chromium, and the
#        replay tool for Node against the Linux one.
#
# Two builds of one commit give the same bytes: no path of the clone is compiled in, and every
# time is the commit's (SOURCE_DATE_EPOCH, unless it is set already).
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/browser/deps.sh

command=${1:-build}
case $command in
  packages | deps | build | serve | test) ;;
  *)
    echo "usage: $0 [packages|deps|build|serve|test]" >&2
    exit 2
    ;;
esac

# The tests compare with the Linux build, which needs the whole Linux set of packages.
[[ $command != test ]] || bash tools/setup.sh
browser_setup_packages
cross_setup_deb_src browser
[[ $command == packages ]] && exit 0
browser_build_deps
[[ $command == deps ]] && exit 0

# The time of every file the build compiles in (Qt's resource compiler records the catalogues'
# times).
source tools/source_date_epoch.sh

launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake --preset browser "${launcher[@]}" >/dev/null
cmake --build --preset browser
rm -rf build/browser/page build/browser/zentavo-replay.js
cp -r build/browser/cmake/page build/browser/page
cp build/browser/cmake/tools/replay/zentavo-replay.js build/browser/zentavo-replay.js
# The licences of what the program carries: Qt, its bundled libraries and fonts, libjpeg-turbo.
mkdir -p build/browser/page/licences
cp -r "$ZENTAVO_WASM_QT/licences/." "$ZENTAVO_WASM_LIBS/licences/." build/browser/page/licences/
echo "browser: the page is in build/browser/page ($(du -sh build/browser/page | cut -f1))"

case $command in
  serve) exec node tools/browser/serve.mjs build/browser/page "${PORT:-8080}" ;;
  test)
    source tools/browser/tests.sh
    browser_test
    ;;
  *) ;;
esac
