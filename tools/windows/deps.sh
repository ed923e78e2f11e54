# shellcheck shell=bash source-path=SCRIPTDIR/../..
# What the Windows build needs, for tools/windows.sh to source: the Debian packages, and Qt,
# libjpeg-turbo, GoogleTest and the header-only libraries built or copied for MinGW-w64 into a
# cache outside the tree. Every cached build lies in a folder named by its versions and by a
# hash of its options, the toolchain file and the compiler (tools/cross/deps.sh, which the
# browser build shares).

source tools/cross/deps.sh

windows_toolchain=$PWD/tools/windows/mingw-w64-x86_64.cmake
windows_cache=${XDG_CACHE_HOME:-$HOME/.cache}/zentavo/mingw

windows_packages=(
  # The cross compilers (GCC 12 with posix threads), the resource compiler comes with binutils
  g++-mingw-w64-x86-64-posix
  # Fetching and unpacking Debian's source packages of Qt and libjpeg-turbo, and building them
  dpkg-dev cmake ninja-build nasm
  # The host's Qt of the very version built for Windows: its moc, rcc and uic serve both
  qt6-base-dev qt6-base-dev-tools
  # The host's Qt Linguist tools, which compile the program's catalogues, and Qt's own catalogues
  # (the same files on every platform), installed beside the program
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  # GoogleTest's sources, and the header-only libraries of the replay tool
  googletest nlohmann-json3-dev libcli11-dev
  # The installer, the portable zip, and unpacking both to check what they hold
  nsis zip unzip p7zip-full
  # Running and testing the Windows programs
  wine wine64 xvfb xauth openbox xdotool x11-utils imagemagick fonts-liberation2
  # What differs between two builds that should be the same, for the reproducibility test
  diffoscope-minimal
)

windows_setup_packages() {
  cross_install_missing windows "${windows_packages[@]}"
}

# What every cached build depends on beyond its own options: the toolchain file and the
# compiler.
windows_toolchain_key() {
  cat "$windows_toolchain"
  dpkg-query -W -f='${Version}\n' g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev
}

# Qt's modules and features beyond Core, Gui, Widgets and the windows platform plugin are left
# out; the libraries Qt can bring along are its own bundled copies, since MinGW has none.
windows_qt_options=(
  -DCMAKE_BUILD_TYPE=Release
  -DBUILD_SHARED_LIBS=ON
  -DQT_BUILD_EXAMPLES=OFF
  -DQT_BUILD_TESTS=OFF
  -DQT_BUILD_BENCHMARKS=OFF
  -DQT_HOST_PATH=/usr
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  # Debian's tarball lacks the Wintab headers that tablet events need.
  -DFEATURE_tabletevent=OFF
  # Qt 6.4.2 enables DirectWrite 3 even without Direct2D, and the windows plugin then fails to
  # link with MinGW.
  -DFEATURE_direct2d=OFF
  -DFEATURE_directwrite3=OFF
  -DFEATURE_network=OFF
  -DFEATURE_sql=OFF
  -DFEATURE_dbus=OFF
  -DFEATURE_printsupport=OFF
  -DFEATURE_opengl=OFF
  -DFEATURE_vulkan=OFF
  -DFEATURE_xml=OFF
  -DFEATURE_concurrent=OFF
  -DFEATURE_testlib=OFF
  -DFEATURE_imageformatplugin=OFF
  -DFEATURE_jpeg=OFF
  -DFEATURE_gif=OFF
  -DFEATURE_ico=OFF
  -DFEATURE_icu=OFF
  -DFEATURE_glib=OFF
  -DFEATURE_textodfwriter=OFF
  -DFEATURE_zstd=OFF
  -DFEATURE_system_zlib=OFF
  -DFEATURE_system_pcre2=OFF
  -DFEATURE_system_harfbuzz=OFF
  # Windows draws text with its own font engines; Qt's FreeType engine is not needed there.
  -DFEATURE_freetype=OFF
  -DFEATURE_system_png=OFF
  -DFEATURE_system_doubleconversion=OFF
)

# Qt 6.4.2's windows plugin asks for dynamic OpenGL's context even where OpenGL is left out; the
# patch leaves that question out with it.
windows_qt_patches=(tools/windows/qt-windows-without-opengl.patch)

# Applies the patches to Qt's source, unless they are applied already.
windows_patch_qt() {
  local source=$1 patch
  for patch in "${windows_qt_patches[@]}"; do
    patch -d "$source" -p1 -R --dry-run -s <"$patch" >/dev/null 2>&1 && continue
    patch -d "$source" -p1 -s <"$patch"
  done
}

windows_qt_prefix() {
  local key
  key=$( (
    printf '%s\n' "${windows_qt_options[@]}"
    cat "${windows_qt_patches[@]}"
    windows_toolchain_key
  ) | cross_hash)
  echo "$windows_cache/qt-$(cross_qt_version)-$key"
}

# Builds Qt for Windows from Debian's source package of the host's Qt version, with the host's
# moc, rcc and uic, and installs it with the licences of everything it carries. About half an
# hour on two cores.
windows_build_qt() {
  local prefix
  prefix=$(windows_qt_prefix)
  [[ -e $prefix/.complete ]] && return 0
  local version source
  version=$(cross_qt_version)
  source=$(cross_source qt6-base "$version")
  windows_patch_qt "$source"
  echo "windows: building Qt $version for Windows into $prefix (about 30 minutes, log in" \
    "$prefix.log)"
  local start=$SECONDS
  cross_cmake_install "windows: Qt" "$source" "$prefix" "$windows_toolchain" \
    "${windows_qt_options[@]}"
  windows_qt_licences "$source" "$version" "$prefix"
  touch "$prefix/.complete"
  echo "windows: Qt built in $((SECONDS - start)) s, $(du -sh "$prefix" | cut -f1) installed"
}

# Qt's licences (tools/cross/deps.sh) and where its source is had, for the installer and the
# zip to ship.
windows_qt_licences() {
  local source=$1 version=$2 prefix=$3
  local dir=$prefix/licences
  cross_qt_licences "$source" "$dir"
  cat >"$dir/README.txt" <<TEXT
Qt $version (qtbase: the modules Core, Gui and Widgets and the windows platform plugin) is
licensed under the GNU Lesser General Public License version 3 (LGPL-3.0-only.txt, which
builds on GPL-3.0-only.txt). Its DLLs are shipped unchanged beside the program, and you may
replace them with your own build of Qt.

The DLLs were built from Debian's source package qt6-base, version $version, which any Debian
mirror serves ("apt-get source qt6-base=$version", or https://snapshot.debian.org/package/qt6-base/),
with the MinGW-w64 cross compiler of Debian 12 and these options:

$(printf '  %s\n' "${windows_qt_options[@]}")

The folder 3rdparty holds the licences of the libraries that Qt carries inside its DLLs, and
debian-copyright.txt lists the copyright holders of the whole source package.
TEXT
}

# libjpeg-turbo (static, with its SIMD code), GoogleTest (static) and the header-only JSON and
# command-line libraries of the replay tool, in one prefix: a minute or two to build.
windows_jpeg_options=(
  -DCMAKE_BUILD_TYPE=Release
  -DENABLE_SHARED=OFF
  -DENABLE_STATIC=ON
  -DWITH_TURBOJPEG=OFF
  -DREQUIRE_SIMD=ON
  -DCMAKE_ASM_NASM_COMPILER=nasm
)
windows_gtest_options=(
  -DCMAKE_BUILD_TYPE=Release
  -DBUILD_SHARED_LIBS=OFF
  -DBUILD_GMOCK=OFF
)

windows_libs_prefix() {
  local key
  key=$( (
    printf '%s\n' "${windows_jpeg_options[@]}" "${windows_gtest_options[@]}"
    dpkg-query -W -f='${Version}\n' googletest nlohmann-json3-dev libcli11-dev
    windows_toolchain_key
  ) | cross_hash)
  local version
  version=$(cross_source_version libjpeg62-turbo-dev)
  echo "$windows_cache/libs-jpeg-${version#*:}-$key"
}

windows_build_libs() {
  local prefix
  prefix=$(windows_libs_prefix)
  [[ -e $prefix/.complete ]] && return 0
  local version source build=$prefix.build log=$prefix.log
  version=$(cross_source_version libjpeg62-turbo-dev)
  source=$(cross_source libjpeg-turbo "$version")
  echo "windows: building libjpeg-turbo $version and GoogleTest for Windows into $prefix"
  rm -rf "$prefix" "$build"
  if ! {
    cmake -S "$source" -B "$build/jpeg" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$windows_toolchain" \
      -DCMAKE_INSTALL_PREFIX="$prefix" "${windows_jpeg_options[@]}" &&
      nice -n 5 cmake --build "$build/jpeg" && cmake --install "$build/jpeg" &&
      cmake -S /usr/src/googletest -B "$build/gtest" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$windows_toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" \
        "${windows_gtest_options[@]}" &&
      nice -n 5 cmake --build "$build/gtest" && cmake --install "$build/gtest"
  } >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    return 1
  fi
  cross_add_header_libraries "$prefix" "$source"
  rm -rf "$build"
  touch "$prefix/.complete"
}

windows_build_deps() {
  # One build at a time into the cache, which clones of the tree share: a second waits for the
  # first and then finds its builds complete.
  mkdir -p "$windows_cache"
  local lock
  exec {lock}>"$windows_cache/.lock"
  flock "$lock"
  windows_build_libs
  windows_build_qt
  exec {lock}>&-
  ZENTAVO_MINGW_PREFIX="$(windows_qt_prefix);$(windows_libs_prefix)"
  export ZENTAVO_MINGW_PREFIX
}
