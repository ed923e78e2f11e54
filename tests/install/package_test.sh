#!/usr/bin/env bash
# Builds the Debian package as the README says (dpkg-buildpackage, from a copy of the source
# tree beside the build folder $1), and the source package, checks them as a packager would
# (lintian, hardening-check, the package's control data and desktop files), installs the package
# with apt-get, starts the installed program on a private X server with openbox, finding its
# window by title and closing it, and purges it, which must leave nothing of it under /usr. Installing changes the machine: the test refuses to
# run where zentavo is installed already, and two runs never overlap.
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
source "$here/check_desktop_files.sh"

# dpkg-buildpackage writes the package beside the folder it builds, so it builds a copy in a
# folder of its own. Its path stays the same from run to run, which lets a compiler cache hit.
work=$build/debian-package
fail_context=package
source "$here/../../tools/window_lib.sh"
installed=
purge_if_installed() {
  [[ -z $installed ]] || apt-get purge -y -qq -o DPkg::Lock::Timeout=300 zentavo >/dev/null 2>&1
}
at_exit purge_if_installed

rm -rf "$work"
mkdir -p "$work/zentavo"
# The copy leaves out build folders, the build folder this test runs in among them, and the
# npm packages of the tests.
excludes=(--exclude=./build --exclude=./.git --exclude='./obj-*' --exclude=./node_modules)
build_dir=$(cd "$build" && pwd)
[[ $build_dir == "$source_dir"/* ]] && excludes+=(--exclude="./${build_dir#"$source_dir"/}")
tar -C "$source_dir" "${excludes[@]}" -cf - . | tar -C "$work/zentavo" -xf -
# The source package first, while the copy holds nothing of a build: lintian checks debian/ in it.
(cd "$work" && dpkg-source -b zentavo >"$work/source.log" 2>&1) ||
  { cat "$work/source.log" >&2; fail "dpkg-source failed"; }
(cd "$work/zentavo" && dpkg-buildpackage -us -uc -b >"$work/build.log" 2>&1) ||
  { tail -n 40 "$work/build.log" >&2; fail "dpkg-buildpackage failed"; }
deb=$(ls "$work"/zentavo_*_*.deb)
echo "package: built $(basename "$deb"), $(stat -c %s "$deb") bytes"

# lintian at its strictest, on the source package and on what the binary build wrote (the
# .changes names the packages and the .buildinfo): every tag it shows fails, errors, warnings,
# informational, pedantic and experimental ones alike (it then exits with 2, and with 1 when it
# cannot check at all), each with its explanation. debian/source/lintian-overrides says why a
# tag is wrong for this package. lintian warns on standard error that it runs as root; that
# line is no finding.
lintian_status=0
lintian --pedantic --display-info --display-experimental --info \
  --fail-on error,warning,info,pedantic,experimental "$work"/zentavo_*.dsc \
  "$work"/zentavo_*_*.changes >"$work/lintian.txt" 2>&1 || lintian_status=$?
grep -v '^running with root privileges' "$work/lintian.txt" || true
case $lintian_status in
  0) ;;
  2) fail "lintian shows the tags above" ;;
  *) fail "lintian failed with status $lintian_status" ;;
esac

root=$work/root
dpkg-deb -x "$deb" "$root"
# Every hardening feature of dpkg-buildflags. Control-flow protection is no flag of Debian 12's
# dpkg-buildflags, and its C library's start files lack it, so no program there has it.
hardening-check --nocfprotection "$root/usr/games/zentavo" "$root/usr/games/zentavo-replay" ||
  fail "hardening-check"

# Libraries come from the programs' own links. The form's labels are measured in Liberation Sans,
# which no library names; the X11 platform plugin comes with libqt6gui6, so nothing else is
# needed for it. Wayland's plugin is only recommended: the window opens through X11 where an X
# display (or Xwayland) answers.
depends=$(dpkg-deb -f "$deb" Depends)
for needed in fonts-liberation2 libqt6widgets6 libqt6gui6 libjpeg62-turbo libxcb1; do
  grep -q "\b$needed\b" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
grep -q qt6-qpa-plugins <<<"$depends" && fail "Depends names qt6-qpa-plugins: $depends"
recommends=$(dpkg-deb -f "$deb" Recommends)
grep -q qt6-wayland <<<"$recommends" || fail "Recommends lacks qt6-wayland: $recommends"
[[ $(dpkg-deb -f "$deb" Section) == games ]] || fail "section is not games"

for file in usr/share/doc/zentavo/copyright usr/share/doc/zentavo/changelog.gz \
  usr/share/man/man6/zentavo.6.gz usr/share/man/man6/zentavo-replay.6.gz; do
  [[ -s $root/$file ]] || fail "the package lacks $file"
done
check_desktop_files "$root/usr/share" || fail "desktop files"

# From here on the machine changes: one run at a time.
exec {lock}>/tmp/zentavo-package-test.lock
flock "$lock"
if dpkg-query -W -f='${Status}' zentavo 2>/dev/null | grep -q 'install ok installed'; then
  fail "zentavo is installed on this machine already; this test installs and purges its own"
fi
installed=yes
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq -o DPkg::Lock::Timeout=300 "$deb" \
  >"$work/install.log" 2>&1 || { cat "$work/install.log" >&2; fail "apt-get install"; }
mapfile -t files < <(dpkg-query -L zentavo)

start_virtual_display
launch /usr/games/zentavo
# The window's class is what the desktop entry names, so launchers can match the two.
wm_class=$(xprop -id "$wid" WM_CLASS)
startup_class=$(sed -n 's/^StartupWMClass=//p' /usr/share/applications/org.zentavo.zentavo.desktop)
grep -q "\"$startup_class\"\$" <<<"$wm_class" || fail "WM_CLASS $wm_class does not end in $startup_class"
close_form
stop_virtual_display

DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq -o DPkg::Lock::Timeout=300 zentavo \
  >"$work/purge.log" 2>&1 || { cat "$work/purge.log" >&2; fail "apt-get purge"; }
installed=
left=()
for file in "${files[@]}"; do
  # Folders such as /usr/share/man/man6 belong to other packages too.
  [[ $file == /usr/* && ! -d $file && -e $file ]] && left+=("$file")
done
while IFS= read -r file; do left+=("$file"); done < <(
  find /usr -path /usr/local -prune -o -name '*zentavo*' -print)
((${#left[@]} == 0)) || fail "purging left ${left[*]}"
echo "package: ok ($(basename "$deb"))"
