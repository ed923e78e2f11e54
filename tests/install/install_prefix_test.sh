#!/usr/bin/env bash
# Installs the build into a temporary prefix, validates the desktop files there, and runs the
# installed replay tool.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

desktop-file-validate "$prefix/share/applications/org.zentavo.Zentavo.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/org.zentavo.Zentavo.metainfo.xml"
# The metainfo names the icon that the hicolor theme holds in every size below.
grep -q '<icon type="stock">org.zentavo.Zentavo</icon>' \
  "$prefix/share/metainfo/org.zentavo.Zentavo.metainfo.xml"
# The 32 x 32 icon is the very picture the window shows; every size is a PNG of its size.
cmp "$prefix/share/icons/hicolor/32x32/apps/org.zentavo.Zentavo.png" "$(dirname "$0")/../../assets/icon.png"
for size in 32 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x$size/apps/org.zentavo.Zentavo.png
  description=$(file -b "$icon")
  if [[ $description != "PNG image data, $size x $size, "* ]]; then
    echo "icon ${size}x$size: $description" >&2
    exit 1
  fi
done
for page in zentavo zentavo-replay; do
  test -s "$prefix/share/man/man1/$page.1"
done

out=$(echo "0 click 17" | "$prefix/bin/zentavo-replay" --epoch 1765843200)
lines=$(printf '%s\n' "$out" | wc -l)
if [[ $lines -ne 19 ]]; then
  echo "installed zentavo-replay printed $lines lines, not 19" >&2
  exit 1
fi
"$prefix/bin/zentavo-replay" --version | grep -qx 'zentavo-replay 1.5.0'
echo "install_prefix: ok"
