# shellcheck shell=bash
# Checks of the desktop files an installation holds, shared by the install and package tests.
# Source this file; each function returns non-zero with a message on standard error.

# check_desktop_files SHARE: the desktop entry, the metainfo and every icon in the data folder
# SHARE of an installation (for example $prefix/share or $root/usr/share).
check_desktop_files() {
  local share=$1
  local metainfo=$share/metainfo/org.zentavo.zentavo.metainfo.xml
  desktop-file-validate "$share/applications/org.zentavo.zentavo.desktop" || return 1
  appstreamcli validate --pedantic --no-net "$metainfo" || return 1
  # The validator does not know the content rating's attributes: each must be one that the
  # AppStream library, which computes ages from them, names.
  local library known ids id
  library=$(ldd "$(command -v appstreamcli)" | awk '/libappstream\.so/ {print $3}')
  known=$(strings "$library")
  ids=$(sed -n 's/.*<content_attribute id="\([^"]*\)">.*/\1/p' "$metainfo")
  [[ -n $ids ]] || { echo "the metainfo rates no content" >&2; return 1; }
  for id in $ids; do
    grep -qx -- "$id" <<<"$known" ||
      { echo "content attribute $id is no OARS attribute" >&2; return 1; }
  done
  # The metainfo names the icon that the hicolor theme holds in every size below.
  grep -q '<icon type="stock">org.zentavo.zentavo</icon>' "$metainfo" || return 1
  local size icon description
  for size in 16 22 24 32 48 64 128 256; do
    icon=$share/icons/hicolor/${size}x$size/apps/org.zentavo.zentavo.png
    description=$(file -b "$icon")
    if [[ $description != "PNG image data, $size x $size, "* ]]; then
      echo "icon ${size}x$size: $description" >&2
      return 1
    fi
  done
  description=$(file -b "$share/icons/hicolor/scalable/apps/org.zentavo.zentavo.svg")
  [[ $description == "SVG Scalable Vector Graphics image"* ]] ||
    { echo "scalable icon: $description" >&2; return 1; }
}
