# shellcheck shell=bash source-path=SCRIPTDIR/../..
# What the browser build needs, for tools/browser.sh to source: the Debian packages, and Qt and
# libjpeg-turbo built for WebAssembly by Debian's emscripten into a cache outside the tree, beside
# the Windows one. The source packages, the deb-src entries and the cache's conventions are those
# both builds share (tools/cross/deps.sh): every cached build lies in a folder named by its
# versions and by a hash of its options and of the compiler.

source tools/cross/deps.sh

browser_cache=${XDG_CACHE_HOME:-$HOME/.cache}/zentavo/wasm

browser_packages=(
  # The compiler (clang for wasm, binaryen, and the Node modules its linker runs)
  emscripten
  # Fetching and unpacking Debian's source packages, and building them
  dpkg-dev cmake ninja-build
  # The host's Qt of the very version built for WebAssembly: its moc, rcc and lrelease serve both
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-l10n-tools
  # The replay tool's header-only libraries
  nlohmann-json3-dev libcli11-dev
  # The tests: the page in a headless browser, the icons drawn from the program's, the fonts of
  # the page's one sentence
  chromium imagemagick fonts-liberation2
)

browser_setup_packages() {
  cross_install_missing browser "${browser_packages[@]}"
}

browser_emscripten_version() {
  dpkg-query -W -f='${Version}' emscripten
}

# Qt's CMake finds emscripten through an SDK folder (EMSDK) whose .emscripten file names where
# emscripten lies within it. Debian's emscripten is no such folder; this one, at a fixed place in
# the cache (Qt's toolchain file records it), links to Debian's. Programs linked by emscripten run
# Node, which finds Debian's Node modules (acorn) only through NODE_PATH.
browser_emsdk() {
  local sdk
  sdk=$browser_cache/emsdk-$(browser_emscripten_version)
  if [[ ! -e $sdk/.complete ]]; then
    rm -rf "$sdk"
    mkdir -p "$sdk/upstream/emscripten"
    echo "EMSCRIPTEN_ROOT = '/upstream/emscripten'" >"$sdk/.emscripten"
    local f
    for f in /usr/share/emscripten/* /usr/share/emscripten/.emscripten; do
      ln -s "$f" "$sdk/upstream/emscripten/"
    done
    for f in emcc em++ emar emranlib emcmake emconfigure emmake emnm emsize; do
      ln -sf "/usr/bin/$f" "$sdk/upstream/emscripten/$f"
    done
    touch "$sdk/.complete"
  fi
  export EMSDK=$sdk
  export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
}

browser_toolchain() {
  echo "$EMSDK/upstream/emscripten/cmake/Modules/Platform/Emscripten.cmake"
}

browser_compiler_key() {
  browser_emscripten_version
  echo
  dpkg-query -W -f='${Version}\n' clang-14 lld-14 binaryen 2>/dev/null || true
}

# Static, without threads (a page then needs no cross-origin isolation), and only what the window
# uses: Core, Gui, Widgets and the wasm platform plugin; Qt's bundled copies of the libraries it
# brings along, as emscripten's own ports cannot be fetched here.
browser_qt_options=(
  -DCMAKE_BUILD_TYPE=Release
  -DBUILD_SHARED_LIBS=OFF
  -DQT_BUILD_EXAMPLES=OFF
  -DQT_BUILD_TESTS=OFF
  -DQT_BUILD_BENCHMARKS=OFF
  -DQT_HOST_PATH=/usr
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DQT_QMAKE_TARGET_MKSPEC=wasm-emscripten
  -DFEATURE_thread=OFF
  # Debian's patch for cross builds turns on androiddeployqt.
  -DFEATURE_androiddeployqt=OFF
  -DFEATURE_network=OFF
  -DFEATURE_sql=OFF
  -DFEATURE_dbus=OFF
  -DFEATURE_printsupport=OFF
  -DFEATURE_xml=OFF
  -DFEATURE_concurrent=OFF
  -DFEATURE_testlib=OFF
  -DFEATURE_imageformatplugin=OFF
  -DFEATURE_jpeg=OFF
  -DFEATURE_gif=OFF
  -DFEATURE_ico=OFF
  -DFEATURE_textodfwriter=OFF
  -DFEATURE_zstd=OFF
  -DFEATURE_system_zlib=OFF
  -DFEATURE_system_pcre2=OFF
  -DFEATURE_system_harfbuzz=OFF
  -DFEATURE_system_freetype=OFF
  -DFEATURE_system_png=OFF
  -DFEATURE_system_doubleconversion=OFF
)

browser_qt_prefix() {
  local key
  key=$( (
    printf '%s\n' "${browser_qt_options[@]}"
    browser_compiler_key
  ) | cross_hash)
  echo "$browser_cache/qt-$(cross_qt_version)-$key"
}

# Builds Qt for WebAssembly from Debian's source package of the host's Qt version, with the
# host's moc, rcc and uic. About 20 minutes on two cores.
browser_build_qt() {
  local prefix
  prefix=$(browser_qt_prefix)
  [[ -e $prefix/.complete ]] && return 0
  local version source
  version=$(cross_qt_version)
  source=$(cross_source qt6-base "$version")
  echo "browser: building Qt $version for WebAssembly into $prefix (about 20 minutes, log in" \
    "$prefix.log)"
  local start=$SECONDS
  cross_cmake_install "browser: Qt" "$source" "$prefix" "$(browser_toolchain)" \
    "${browser_qt_options[@]}"
  touch "$prefix/.complete"
  echo "browser: Qt built in $((SECONDS - start)) s, $(du -sh "$prefix" | cut -f1) installed"
}

# The licences of Qt and of what it carries inside the program (its bundled libraries and the
# fonts it draws text with), for the page to ship in licences/.
browser_qt_licences() {
  local prefix
  prefix=$(browser_qt_prefix)
  [[ -e $prefix/licences/README.txt ]] && return 0
  local version source
  version=$(cross_qt_version)
  source=$(cross_source qt6-base "$version")
  # Written aside and moved into place last, so that a run cut short leaves no licences behind
  # that look complete.
  rm -rf "$prefix/licences.tmp"
  cross_qt_licences "$source" "$prefix/licences.tmp"
  # The fonts' licences are named after the fonts.
  mkdir -p "$prefix/licences.tmp/3rdparty/wasm"
  cp "$source"/src/3rdparty/wasm/*-LICENSE "$prefix/licences.tmp/3rdparty/wasm/"
  cat >"$prefix/licences.tmp/README.txt" <<TEXT
Qt $version (qtbase: the modules Core, Gui and Widgets and the wasm platform plugin, with the
fonts that plugin carries) is licensed under the GNU Lesser General Public License version 3
(LGPL-3.0-only.txt, which builds on GPL-3.0-only.txt). It is linked statically into
zentavo.wasm; the page's source and the command that builds it from Debian's source package
qt6-base, version $version ("apt-get source qt6-base=$version", or
https://snapshot.debian.org/package/qt6-base/), with Debian's emscripten, come with Zentavo's
source (tools/browser.sh), so that you can build the page again with Qt changed. Qt was built
with these options:

$(printf '  %s\n' "${browser_qt_options[@]}")

The folder 3rdparty holds the licences of the libraries and fonts that Qt carries, and
debian-copyright.txt lists the copyright holders of the whole source package.
TEXT
  rm -rf "$prefix/licences"
  mv "$prefix/licences.tmp" "$prefix/licences"
}

# libjpeg-turbo, static and without its SIMD code (wasm has none of the x86 kind). Its CMake
# cannot tell the size of size_t and unsigned long under emscripten, which are 4 bytes on wasm32.
browser_jpeg_options=(
  -DCMAKE_BUILD_TYPE=Release
  -DENABLE_SHARED=OFF
  -DENABLE_STATIC=ON
  -DWITH_TURBOJPEG=OFF
  -DWITH_SIMD=OFF
  -DHAVE_SIZE_T=TRUE
  -DSIZE_T=4
  -DHAVE_UNSIGNED_LONG=TRUE
  -DUNSIGNED_LONG=4
)

browser_libs_prefix() {
  local key version
  key=$( (
    printf '%s\n' "${browser_jpeg_options[@]}"
    dpkg-query -W -f='${Version}\n' nlohmann-json3-dev libcli11-dev
    browser_compiler_key
  ) | cross_hash)
  version=$(cross_source_version libjpeg62-turbo-dev)
  echo "$browser_cache/libs-jpeg-${version#*:}-$key"
}

browser_build_libs() {
  local prefix
  prefix=$(browser_libs_prefix)
  [[ -e $prefix/.complete ]] && return 0
  local version source
  version=$(cross_source_version libjpeg62-turbo-dev)
  source=$(cross_source libjpeg-turbo "$version")
  echo "browser: building libjpeg-turbo $version for WebAssembly into $prefix"
  cross_cmake_install "browser: libjpeg-turbo" "$source" "$prefix" "$(browser_toolchain)" \
    "${browser_jpeg_options[@]}"
  cross_add_header_libraries "$prefix" "$source"
  touch "$prefix/.complete"
}

browser_build_deps() {
  mkdir -p "$browser_cache"
  local lock
  exec {lock}>"$browser_cache/.lock"
  flock "$lock"
  browser_emsdk
  browser_build_libs
  browser_build_qt
  browser_qt_licences
  exec {lock}>&-
  ZENTAVO_WASM_QT=$(browser_qt_prefix)
  ZENTAVO_WASM_LIBS=$(browser_libs_prefix)
  export ZENTAVO_WASM_QT ZENTAVO_WASM_LIBS
}
