#!/usr/bin/env bash
# Builds the Debian package, checks its control data, unpacks it, and starts the packaged
# program on a private X server with openbox, finding its window by title and closing it.
set -euo pipefail
build=$1
source "$(dirname "$0")/../../tools/virtual_display.sh"

work=$(mktemp -d)
app_pid=
cleanup() {
  if [[ -n $app_pid ]] && kill -0 "$app_pid" 2>/dev/null; then
    kill "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
  fi
  stop_virtual_display
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL (package): $*" >&2
  exit 1
}

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" >cpack.log 2>&1) ||
  { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb=$(ls "$work"/_CPack_Packages/*/DEB/*.deb "$work"/*.deb 2>/dev/null | head -n1)
[[ -f $deb ]] || fail "no package was written"

depends=$(dpkg-deb -f "$deb" Depends)
for needed in qt6-qpa-plugins fonts-liberation2 libqt6widgets6 libjpeg62-turbo libxcb1; do
  grep -q "$needed" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
recommends=$(dpkg-deb -f "$deb" Recommends)
grep -q qt6-wayland <<<"$recommends" || fail "Recommends lacks qt6-wayland: $recommends"

root=$work/root
dpkg-deb -x "$deb" "$root"
for file in usr/bin/zentavo usr/bin/zentavo-replay \
  usr/share/applications/org.zentavo.Zentavo.desktop \
  usr/share/metainfo/org.zentavo.Zentavo.metainfo.xml \
  usr/share/icons/hicolor/32x32/apps/org.zentavo.Zentavo.png \
  usr/share/man/man1/zentavo.1 usr/share/man/man1/zentavo-replay.1; do
  [[ -s $root/$file ]] || fail "the package lacks $file"
done

start_virtual_display
"$root/usr/bin/zentavo" >"$work/app.log" 2>&1 &
app_pid=$!
wid=$(timeout 30 xdotool search --sync --name '^Zentavo 1\.5$' | head -n1) ||
  fail "the packaged program opened no window"
# The window's class is what the desktop entry names, so launchers can match the two.
wm_class=$(xprop -id "$wid" WM_CLASS)
startup_class=$(sed -n 's/^StartupWMClass=//p' "$root/usr/share/applications/org.zentavo.Zentavo.desktop")
grep -q "\"$startup_class\"\$" <<<"$wm_class" || fail "WM_CLASS $wm_class does not end in $startup_class"

wmctrl -i -c "$wid"
status=0
wait "$app_pid" || status=$?
app_pid=
[[ $status -eq 0 ]] || { cat "$work/app.log" >&2; fail "the program ended with status $status"; }
echo "package: ok ($(basename "$deb"))"
