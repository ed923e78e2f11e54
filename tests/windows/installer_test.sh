#!/usr/bin/env bash
# The installer's round trip in a Wine prefix: installed silently for the current user, the
# program started from its Start-menu entry, then uninstalled silently, leaving the prefix as
# it was.
#
#   installer_test.sh INSTALLER APP_ID
#
# Runs with WINEPREFIX naming a prepared prefix.
set -euo pipefail
installer=$1
app_id=$2
source "$(dirname "$0")/../../tools/virtual_display.sh"
trap 'wineserver -k 2>/dev/null || true; stop_virtual_display' EXIT
start_virtual_display

fail() {
  echo "FAIL (installer): $*" >&2
  exit 1
}

# Every file and folder of the prefix's drive but Wine's own (C:\windows), one a line.
drive_listing() {
  (cd "$WINEPREFIX/drive_c" && find . -path ./windows -prune -o -print | sort)
}

key="HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$app_id"
user_dir=$WINEPREFIX/drive_c/users/$(id -un)
folder=$user_dir/AppData/Local/Programs/Zentavo
shortcut=$user_dir/AppData/Roaming/Microsoft/Windows/Start\ Menu/Programs/Zentavo.lnk

before=$(drive_listing)
wine "$installer" /S || fail "the installer failed with status $?"
wineserver -w
[[ -f $folder/zentavo.exe && -f $folder/Qt6Widgets.dll && -f $folder/platforms/qwindows.dll ]] ||
  fail "the program is not in $folder: $(ls "$folder" 2>&1)"
[[ -f $folder/LICENSE.txt && -f $folder/licences/qt/LGPL-3.0-only.txt ]] ||
  fail "the licences are not installed"
[[ -f $shortcut ]] || fail "no Start-menu entry"
entry=$(wine reg query "$key" 2>/dev/null | tr -d '\r') || fail "no uninstall entry in Apps"
for value in "DisplayName    REG_SZ    Zentavo" "UninstallString" "QuietUninstallString" \
  "DisplayIcon" "DisplayVersion"; do
  grep -q "$value" <<<"$entry" || fail "the uninstall entry lacks $value: $entry"
done

# The Start-menu entry opens the installed program's window.
wine start "$(winepath -w "$shortcut")"
wid=$(find_window --name '^Zentavo 1\.5$') || fail "the Start-menu entry opened no window"
wmctrl -i -c "$wid"
wineserver -w

uninstaller=$(sed -n 's/.*QuietUninstallString *REG_SZ *"\(.*\)" \/S$/\1/p' <<<"$entry")
wine "$uninstaller" /S || fail "the uninstaller failed with status $?"
wineserver -w
# The uninstaller runs from a copy in the temporary folder, which it has Windows delete at the
# next start (Wine's too); the empty folder of that copy stays for the temporary folder's
# cleanup, as on Windows.
wineboot -r
wineserver -w
wine reg query "$key" >/dev/null 2>&1 && fail "the uninstall entry is still there"
after=$(drive_listing | grep -v '/Temp/~nsu[0-9]*\.tmp$')
[[ $after == "$before" ]] || fail "left behind: $(comm -13 <(echo "$before") <(echo "$after"))"
echo "PASS (installer)"
