# What the Windows build needs, for tools/windows.sh to source: the Debian packages, and Qt,
# libjpeg-turbo, GoogleTest and the header-only libraries built or copied for MinGW-w64 into a
# cache outside the tree. Every cached build lies in a folder named by its versions and by a
# hash of its options, the toolchain file and the compiler, so that a change to any of them
# builds it afresh; a build that did not finish leaves no completion mark and is made again.

windows_triple=x86_64-w64-mingw32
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
)

windows_sudo() {
  if [[ $(id -u) -eq 0 ]]; then "$@"; else sudo "$@"; fi
}

windows_apt() {
  DEBIAN_FRONTEND=noninteractive windows_sudo apt-get -o DPkg::Lock::Timeout=900 \
    -o Acquire::Retries=3 "$@"
}

# Installs those of the packages named after the build's name ($1) that are missing.
windows_install_missing() {
  local build=$1 missing=() p
  shift
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' ||
      missing+=("$p")
  done
  ((${#missing[@]})) || return 0
  echo "$build: installing ${missing[*]}"
  windows_apt update -qq
  windows_apt install -y -qq --no-install-recommends "${missing[@]}"
}

windows_setup_packages() {
  windows_install_missing windows "${windows_packages[@]}"
}

# apt-get source needs deb-src entries. They are derived from the machine's own deb822 entries,
# so that the sources come from the same archive as the packages and no address is written into
# the tree: every stanza whose Types include "deb" is copied with Types: deb-src.
windows_setup_deb_src() {
  local out=/etc/apt/sources.list.d/zentavo-deb-src
  [[ -s $out.sources || -s $out.list ]] && return 0
  local f stanzas= lines=
  for f in /etc/apt/sources.list.d/*.sources; do
    [[ -e $f ]] || continue
    stanzas+=$(awk '
      function flush() { if (keep) printf "%s\n", para; para = ""; keep = 0 }
      /^[ \t]*$/ { flush(); next }
      /^#/ { next }
      /^Types:/ {
        n = split(substr($0, 7), types, /[ \t]+/)
        for (i = 1; i <= n; i++) if (types[i] == "deb") keep = 1
        para = para "Types: deb-src\n"
        next
      }
      { para = para $0 "\n" }
      END { flush() }' "$f")$'\n'
  done
  # Older machines list their sources one a line in sources.list.
  [[ ! -e /etc/apt/sources.list ]] ||
    lines=$(sed -n 's/^deb \(.*\)$/deb-src \1/p' /etc/apt/sources.list)
  if [[ -z ${stanzas//$'\n'/} && -z $lines ]]; then
    echo "windows: no Debian package sources found to derive deb-src entries from" >&2
    return 1
  fi
  echo "windows: adding deb-src entries derived from the machine's sources in $out.*"
  [[ -z ${stanzas//$'\n'/} ]] || printf '%s\n' "$stanzas" | windows_sudo tee "$out.sources" >/dev/null
  [[ -z $lines ]] || printf '%s\n' "$lines" | windows_sudo tee "$out.list" >/dev/null
  windows_apt update -qq
}

# The Debian source version of an installed package.
windows_source_version() {
  dpkg-query -W -f='${source:Version}' "$1"
}

# Fetches and unpacks a Debian source package (Debian's patches applied) of the given version
# into the cache, once; prints the folder it lies in. The browser build shares the folder: one
# fetch at a time.
windows_source() {
  local package=$1 version=$2
  local dir=$windows_cache/src/$package-${version#*:}
  mkdir -p "$windows_cache/src"
  local lock
  exec {lock}>"$windows_cache/src/.lock"
  flock "$lock"
  if [[ ! -e $dir/.unpacked ]]; then
    windows_setup_deb_src >&2
    rm -rf "$dir" "$dir.tmp"
    mkdir -p "$dir.tmp"
    (cd "$dir.tmp" && apt-get source -qq "$package=$version") >&2
    local tree
    tree=$(find "$dir.tmp" -mindepth 1 -maxdepth 1 -type d | head -n1)
    mv "$tree" "$dir"
    rm -rf "$dir.tmp"
    touch "$dir/.unpacked"
  fi
  exec {lock}>&-
  echo "$dir"
}

windows_hash() {
  sha256sum | cut -c1-12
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

windows_qt_version() {
  windows_source_version qt6-base-dev
}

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
  ) | windows_hash)
  echo "$windows_cache/qt-$(windows_qt_version)-$key"
}

# Shows every hundredth of Ninja's steps read from standard input, as it comes, after the label
# $1.
windows_every_hundredth_step() {
  local line
  while IFS= read -r line; do
    [[ $line =~ ^\[([0-9]+)/[0-9]+\] ]] && ((BASH_REMATCH[1] % 100 == 0)) &&
      echo "$1 ${line%% *}"
  done
  return 0
}

# Configures the CMake project in $2 with the toolchain file $4 and the options that follow,
# builds it at a lower priority and installs it into the prefix $3, writing everything to
# $3.log; every hundredth step is shown after the label $1, so that a long build is seen to
# move. On a failure the log's end is shown. The build folder ($3.build) goes once installed.
windows_cmake_install() {
  local label=$1 source=$2 prefix=$3 toolchain=$4
  shift 4
  local build=$prefix.build log=$prefix.log
  rm -rf "$prefix" "$build"
  if ! cmake -S "$source" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >"$log" 2>&1 ||
    ! nice -n 5 cmake --build "$build" 2>&1 | tee -a "$log" |
    windows_every_hundredth_step "$label" ||
    ! cmake --install "$build" >>"$log" 2>&1; then
    tail -n 40 "$log" >&2
    return 1
  fi
  rm -rf "$build"
}

# Builds Qt for Windows from Debian's source package of the host's Qt version, with the host's
# moc, rcc and uic, and installs it with the licences of everything it carries. About half an
# hour on two cores.
windows_build_qt() {
  local prefix
  prefix=$(windows_qt_prefix)
  [[ -e $prefix/.complete ]] && return 0
  local version source
  version=$(windows_qt_version)
  source=$(windows_source qt6-base "$version")
  windows_patch_qt "$source"
  echo "windows: building Qt $version for Windows into $prefix (about 30 minutes, log in" \
    "$prefix.log)"
  local start=$SECONDS
  windows_cmake_install "windows: Qt" "$source" "$prefix" "$windows_toolchain" \
    "${windows_qt_options[@]}"
  windows_qt_licences "$source" "$version" "$prefix"
  touch "$prefix/.complete"
  echo "windows: Qt built in $((SECONDS - start)) s, $(du -sh "$prefix" | cut -f1) installed"
}

# Qt's licence, where its source is had, and the licences of the libraries it carries inside its
# DLLs (its bundled copies of zlib, PCRE2, HarfBuzz, FreeType, libpng and the like), for the
# installer and the zip to ship.
windows_qt_licences() {
  local source=$1 version=$2 prefix=$3
  local dir=$prefix/licences
  mkdir -p "$dir/3rdparty"
  cp "$source/LICENSES/LGPL-3.0-only.txt" "$dir/LGPL-3.0-only.txt"
  cp "$source/LICENSES/GPL-3.0-only.txt" "$dir/GPL-3.0-only.txt"
  cp "$source/debian/copyright" "$dir/debian-copyright.txt"
  local attribution component
  while IFS= read -r attribution; do
    component=$(dirname "$attribution")
    component=${component#"$source"/src/3rdparty/}
    component=${component//\//-}
    find "$(dirname "$attribution")" -maxdepth 2 -type f \
      \( -iname 'LICENSE*' -o -iname 'COPYING*' -o -iname 'NOTICE*' -o -name qt_attribution.json \) |
      while IFS= read -r file; do
        mkdir -p "$dir/3rdparty/$component"
        cp "$file" "$dir/3rdparty/$component/"
      done
  done < <(find "$source/src/3rdparty" -name qt_attribution.json | sort)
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
  ) | windows_hash)
  local version
  version=$(windows_source_version libjpeg62-turbo-dev)
  echo "$windows_cache/libs-jpeg-${version#*:}-$key"
}

# Adds to the cross build's prefix $1 the replay tool's header-only libraries, with their CMake
# package files, which find the headers relative to themselves (the host's include folder must
# not reach the cross compiler), and the licences of libjpeg-turbo, from its source $2.
windows_add_header_libraries() {
  local prefix=$1 source=$2
  mkdir -p "$prefix/include" "$prefix/share/cmake" "$prefix/licences"
  cp -r /usr/include/nlohmann /usr/include/CLI "$prefix/include/"
  cp -r /usr/share/cmake/nlohmann_json /usr/share/cmake/CLI11 "$prefix/share/cmake/"
  cp "$source/LICENSE.md" "$prefix/licences/libjpeg-turbo-LICENSE.md"
  cp "$source/README.ijg" "$prefix/licences/libjpeg-turbo-README.ijg"
}

windows_build_libs() {
  local prefix
  prefix=$(windows_libs_prefix)
  [[ -e $prefix/.complete ]] && return 0
  local version source build=$prefix.build log=$prefix.log
  version=$(windows_source_version libjpeg62-turbo-dev)
  source=$(windows_source libjpeg-turbo "$version")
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
  windows_add_header_libraries "$prefix" "$source"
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
  export ZENTAVO_MINGW_PREFIX="$(windows_qt_prefix);$(windows_libs_prefix)"
}
