# shellcheck shell=bash
# What the Windows and the browser builds share in building what they need, for
# tools/windows/deps.sh and tools/browser/deps.sh to source: installing Debian packages, the
# deb-src entries, Debian's source packages unpacked once into a cache outside the tree, the
# hash that names a cached build, configuring, building and installing a CMake project into its
# cached prefix, and the licences of Qt and of the replay tool's header-only libraries.
#
# Every cached build lies in a folder named by its versions and by a hash of its options and of
# its compiler, so that a change to any of them builds it afresh; a build that did not finish
# leaves no completion mark and is made again.

# The unpacked source packages, which both builds take their sources from.
cross_sources=${XDG_CACHE_HOME:-$HOME/.cache}/zentavo/src

cross_sudo() {
  if [[ $(id -u) -eq 0 ]]; then "$@"; else sudo "$@"; fi
}

cross_apt() {
  DEBIAN_FRONTEND=noninteractive cross_sudo apt-get -o DPkg::Lock::Timeout=900 \
    -o Acquire::Retries=3 "$@"
}

# Installs those of the packages named after the build's name ($1) that are missing.
cross_install_missing() {
  local build=$1 missing=() p
  shift
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' ||
      missing+=("$p")
  done
  ((${#missing[@]})) || return 0
  echo "$build: installing ${missing[*]}"
  cross_apt update -qq
  cross_apt install -y -qq --no-install-recommends "${missing[@]}"
}

# apt-get source needs deb-src entries. They are derived from the machine's own deb822 entries,
# so that the sources come from the same archive as the packages and no address is written into
# the tree: every stanza whose Types include "deb" is copied with Types: deb-src. The build's
# name ($1) starts what it prints.
cross_setup_deb_src() {
  local build=$1
  local out=/etc/apt/sources.list.d/zentavo-deb-src
  [[ -s $out.sources || -s $out.list ]] && return 0
  local f stanzas='' lines=''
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
    echo "$build: no Debian package sources found to derive deb-src entries from" >&2
    return 1
  fi
  echo "$build: adding deb-src entries derived from the machine's sources in $out.*"
  [[ -z ${stanzas//$'\n'/} ]] || printf '%s\n' "$stanzas" | cross_sudo tee "$out.sources" >/dev/null
  [[ -z $lines ]] || printf '%s\n' "$lines" | cross_sudo tee "$out.list" >/dev/null
  cross_apt update -qq
}

# The Debian source version of an installed package.
cross_source_version() {
  dpkg-query -W -f='${source:Version}' "$1"
}

# The version of Qt that both builds build: the host's, whose moc, rcc and uic they use.
cross_qt_version() {
  cross_source_version qt6-base-dev
}

# Fetches and unpacks a Debian source package (Debian's patches applied) of the given version
# into the cache, once; prints the folder it lies in. The builds share the folder: one fetch at a
# time.
cross_source() {
  local package=$1 version=$2
  local dir=$cross_sources/$package-${version#*:}
  mkdir -p "$cross_sources"
  local lock
  exec {lock}>"$cross_sources/.lock"
  flock "$lock"
  if [[ ! -e $dir/.unpacked ]]; then
    cross_setup_deb_src zentavo >&2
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

# The hash of standard input that names a cached build: what it was built from and with.
cross_hash() {
  sha256sum | cut -c1-12
}

# Shows every hundredth of Ninja's steps read from standard input, as it comes, after the label
# $1.
cross_every_hundredth_step() {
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
cross_cmake_install() {
  local label=$1 source=$2 prefix=$3 toolchain=$4
  shift 4
  local build=$prefix.build log=$prefix.log
  rm -rf "$prefix" "$build"
  if ! cmake -S "$source" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >"$log" 2>&1 ||
    ! nice -n 5 cmake --build "$build" 2>&1 | tee -a "$log" |
    cross_every_hundredth_step "$label" ||
    ! cmake --install "$build" >>"$log" 2>&1; then
    tail -n 40 "$log" >&2
    return 1
  fi
  rm -rf "$build"
}

# Copies into the folder $2 the licences of Qt from its source $1: its own, the copyright of
# Debian's source package, and the licences of the libraries it carries (its bundled copies of
# zlib, PCRE2, HarfBuzz, FreeType, libpng and the like, under 3rdparty/). Each build adds a
# README.txt that says what was built and how.
cross_qt_licences() {
  local source=$1 dir=$2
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
}

# Adds to the cross build's prefix $1 the replay tool's header-only libraries, with their CMake
# package files, which find the headers relative to themselves (the host's include folder must
# not reach the cross compiler), and the licences of libjpeg-turbo, from its source $2.
cross_add_header_libraries() {
  local prefix=$1 source=$2
  mkdir -p "$prefix/include" "$prefix/share/cmake" "$prefix/licences"
  cp -r /usr/include/nlohmann /usr/include/CLI "$prefix/include/"
  cp -r /usr/share/cmake/nlohmann_json /usr/share/cmake/CLI11 "$prefix/share/cmake/"
  cp "$source/LICENSE.md" "$prefix/licences/libjpeg-turbo-LICENSE.md"
  cp "$source/README.ijg" "$prefix/licences/libjpeg-turbo-README.ijg"
}
