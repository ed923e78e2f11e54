# shellcheck shell=bash
# The Windows release artifacts, for tools/windows.sh to source: the licences beside the
# programs, the installer (NSIS) and the portable zip.

# The licences of what ships beside the program, into folder: Qt's (with where its source is had
# and the licences of the libraries it carries), libjpeg-turbo's, which the program links
# statically, and the MinGW runtime's (GCC's libraries under the GPL with its runtime library
# exception, and MinGW-w64's POSIX threads).
windows_stage_licences() {
  local folder=$1
  mkdir -p "$folder/mingw"
  cp -r "$(windows_qt_prefix)/licences" "$folder/qt"
  cp -r "$(windows_libs_prefix)/licences" "$folder/libjpeg-turbo"
  cp /usr/share/doc/gcc-mingw-w64-x86-64-posix-runtime/copyright \
    "$folder/mingw/gcc-runtime-copyright.txt"
  cp /usr/share/doc/mingw-w64-x86-64-dev/copyright "$folder/mingw/mingw-w64-copyright.txt"
  cat >"$folder/README.txt" <<'TEXT'
Zentavo itself is under the MIT licence (LICENSE.txt beside the program). It ships with:

qt             Qt's Core, Gui and Widgets libraries and its windows and style plugins
               (Qt6*.dll, platforms, styles): LGPL-3, see qt/README.txt for where their
               source is had. You may replace these DLLs with your own build of Qt 6.4.
libjpeg-turbo  The JPEG decoder, built into zentavo.exe: the IJG licence and a BSD-style
               licence, see libjpeg-turbo/.
mingw          The MinGW-w64 runtime (libstdc++-6.dll, libgcc_s_seh-1.dll: GPL-3 with the GCC
               runtime library exception; libwinpthread-1.dll: MIT-style), see mingw/.
TEXT
}

# Gives every file and folder under stage the time SOURCE_DATE_EPOCH and the same permissions
# whatever the umask, since the installer and the zip keep both: two builds of one commit then
# write the same bytes.
windows_settle_stage() {
  local stage=$1
  chmod -R u=rwX,go=rX "$stage"
  find "$stage" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
}

# NSIS lines that install (File) or remove (Delete, RMDir) exactly the files under stage.
windows_nsis_file_lists() {
  local stage=$1 files=$2 unfiles=$3 dir file
  : >"$files"
  : >"$unfiles"
  while IFS= read -r dir; do
    local win=${dir#.}
    win=${win//\//\\}
    echo "SetOutPath \"\$INSTDIR$win\"" >>"$files"
    while IFS= read -r file; do
      echo "File \"$stage/${dir#./}/$file\"" | sed 's|/\./|/|' >>"$files"
      echo "Delete \"\$INSTDIR$win\\$file\"" >>"$unfiles"
    done < <(cd "$stage/$dir" && find . -maxdepth 1 -type f -printf '%f\n' | LC_ALL=C sort)
  done < <(cd "$stage" && find . -type d | LC_ALL=C sort)
  # The folders, deepest first, once they are empty.
  (cd "$stage" && find . -mindepth 1 -type d | LC_ALL=C sort -r) | while IFS= read -r dir; do
    dir=${dir#.}
    echo "RMDir \"\$INSTDIR${dir//\//\\}\"" >>"$unfiles"
  done
}

# What the build's CMake cache holds for NAME.
windows_cache_value() {
  sed -n "s/^$1:[A-Z]*=//p" build/windows/CMakeCache.txt
}

# Writes the installer of stage, for version, to installer.
windows_installer() {
  local stage=$1 installer=$2 version=$3
  local copyright publisher app_id
  copyright=$(grep -m1 '^Copyright ' LICENSE)
  # shellcheck disable=SC2001 # a pattern of classes and a repeat, which ${//} cannot say
  publisher=$(sed 's/^Copyright ([cC]) [0-9, -]* //' <<<"$copyright")
  # The id names the program's entry in Windows' list of installed apps: without it the installer
  # would write onto the list itself, and uninstalling would empty it.
  app_id=$(windows_cache_value ZENTAVO_APP_ID)
  if [[ -z $app_id ]]; then
    echo "windows: the application id (ZENTAVO_APP_ID) is empty in build/windows/CMakeCache.txt;" \
      "it is set in the top-level CMakeLists.txt" >&2
    return 1
  fi
  local lists=build/windows/installer
  mkdir -p "$lists"
  windows_nsis_file_lists "$stage" "$lists/files.nsh" "$lists/unfiles.nsh"
  makensis -V2 -NOCD \
    -DVERSION="$version" -DVERSION_QUAD="$version.0" \
    -DPUBLISHER="$publisher" -DCOPYRIGHT="$copyright" -DAPP_ID="$app_id" \
    -DSTAGE="$stage" -DFILES="$PWD/$lists/files.nsh" -DUNFILES="$PWD/$lists/unfiles.nsh" \
    -DICON="$PWD/assets/icon.ico" -DOUTFILE="$installer" windows/installer.nsi
}

# Writes the installer and the zip of stage into dist.
windows_package() {
  local stage=$1 dist=$2
  local version
  version=$(windows_cache_value CMAKE_PROJECT_VERSION)
  rm -rf "$dist"
  mkdir -p "$dist"
  local installer=$dist/zentavo-$version-windows-x64-setup.exe
  windows_installer "$PWD/$stage" "$PWD/$installer" "$version"
  local zip=$PWD/$dist/zentavo-$version-windows-x64.zip
  # In a fixed order, with no Unix times or owners, and the times (which zip keeps as local
  # time) in UTC.
  (cd "$(dirname "$stage")" && find "$(basename "$stage")" | LC_ALL=C sort |
    TZ=UTC zip -q -X -@ "$zip")
  echo "windows: $installer ($(du -k "$installer" | cut -f1) KiB)"
  echo "windows: ${zip#"$PWD"/} ($(du -k "$zip" | cut -f1) KiB)"
}
