#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR/..
# Builds Zentavo for 64-bit Windows on Debian 12, and tests it under Wine.
#
#   bash tools/windows.sh [packages|deps|dist|build|test]
#
# packages installs what is missing from Debian (the MinGW-w64 cross compilers, Wine, NSIS) and
#        adds the deb-src entries, and nothing else.
# deps   sets up what is missing (the MinGW-w64 cross compilers, Wine, NSIS, a deb-src entry
#        derived from the machine's own Debian sources) and builds Qt, libjpeg-turbo and
#        GoogleTest for Windows from Debian's source packages, once, into a cache outside the
#        tree (${XDG_CACHE_HOME:-~/.cache}/zentavo/mingw), keyed by their versions and options.
# dist   does the above, cross-builds zentavo.exe and zentavo-replay.exe with the preset
#        "windows", and writes the installer and the portable zip to build/windows/dist.
# build  (the default) does the same, building the Windows tests too.
# test   does the above, builds the Linux replay tool in the release preset's build, where the
#        Windows tests are registered (label "windows"), and runs them under Wine with the test
#        preset "windows" (tests/windows/CMakeLists.txt).
#
# Two builds of one commit give the same bytes: every time in the artifacts is the commit's
# (SOURCE_DATE_EPOCH, unless it is set already), and no path of the clone is compiled in.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/windows/deps.sh
source tools/windows/package.sh

command=${1:-build}
case $command in
  packages | deps | dist | build | test) ;;
  *)
    echo "usage: $0 [packages|deps|dist|build|test]" >&2
    exit 2
    ;;
esac

# The tests compare with the Linux build, which needs the whole Linux set of packages.
[[ $command != test ]] || bash tools/setup.sh
windows_setup_packages
cross_setup_deb_src windows
[[ $command == packages ]] && exit 0
windows_build_deps
[[ $command == deps ]] && exit 0

# The time of every file and PE header in the artifacts: the commit's, or where there is no git,
# that of the newest file of the tree. Debian's MinGW-w64 linker and strip write it into the
# programs' and DLLs' headers.
source tools/source_date_epoch.sh

# The Windows programs, built with ccache where there is one (and CCACHE_DISABLE is not set).
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake --preset windows "${launcher[@]}" >/dev/null
targets=()
[[ $command != dist ]] || targets=(--target zentavo zentavo-replay)
cmake --build --preset windows "${targets[@]}"

# The folder that the installer installs and the zip holds: the programs, Qt's DLLs and
# plugins, the MinGW runtime, and the licences of all of them.
stage=build/windows/stage/Zentavo
rm -rf build/windows/stage
cmake --install build/windows --prefix "$stage" --strip >/dev/null
# The DLLs beside them carry symbol tables and, for the MinGW runtime, debugging information that
# nothing on a user's machine reads (libstdc++-6.dll: 23 MB as packaged, 2 MB without).
find "$stage" -name '*.dll' -exec x86_64-w64-mingw32-strip --strip-unneeded {} +
windows_stage_licences "$stage/licences"
windows_settle_stage "$stage"
windows_package "$stage" build/windows/dist
[[ $command == test ]] || exit 0

# The tests compare the Windows replay tool with the Linux one of the build they are registered
# in. A failing test runs once more (the preset's rule), as in the Linux passes.
cmake --preset release "${launcher[@]}" >/dev/null
cmake --build --preset release --target zentavo-replay
ctest --preset windows
