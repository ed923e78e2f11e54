#!/usr/bin/env bash
# The installer in a Wine prefix that already holds another per-user program: its entry in
# Windows' list of installed apps and its folder under %LOCALAPPDATA%\Programs. An earlier
# version is installed silently, then this one over it, then this one again; this one refuses to
# be replaced by the earlier one while Zentavo runs; then Zentavo is uninstalled silently with a
# file of the user's own in its folder. After each step the other program's entry and files are
# as they were, and Zentavo's entry is one subkey of its own whose values point at files that
# exist. Prints the list of installed apps before, while installed and after.
#
#   installer_test.sh INSTALLER EARLIER_INSTALLER
#
# EARLIER_INSTALLER is the same installer built as version 1.4.0. Runs with WINEPREFIX naming a
# prepared prefix.
set -euo pipefail
installer=$1
earlier=$2
# shellcheck source-path=SCRIPTDIR/../.. source=tools/virtual_display.sh
source "$(dirname "$0")/../../tools/virtual_display.sh"
trap 'wineserver -k 2>/dev/null || true; stop_virtual_display' EXIT
start_virtual_display 1280x1024

fail() {
  echo "FAIL (installer): $*" >&2
  exit 1
}

uninstall='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall'
key="$uninstall\\org.zentavo.zentavo"
other="$uninstall\\Other.Program"
local_dir=$WINEPREFIX/drive_c/users/$(id -un)/AppData/Local
folder=$local_dir/Programs/Zentavo
other_folder=$local_dir/Programs/Other\ Program
shortcut=$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start\ Menu/Programs/Zentavo.lnk

query() { wine reg query "$@" 2>/dev/null | tr -d '\r'; }

# Every file and folder of the prefix's drive but Wine's own (C:\windows), one a line.
drive_listing() {
  (cd "$WINEPREFIX/drive_c" && find . -path ./windows -prune -o -print | sort)
}

# Every installed file with its checksum.
folder_sums() { (cd "$folder" && find . -type f -print0 | sort -z | xargs -0 sha256sum); }

# Writes a value into the registry (the arguments of "reg add" without /f). The first writes
# into a prefix made a moment before have failed now and then while Wine was still settling
# it: a failed write is tried once more, and a second failure says which.
reg_add() {
  wine reg add "$@" /f >/dev/null 2>&1 && return 0
  wineserver -w
  wine reg add "$@" /f >/dev/null || fail "cannot write $* into the registry"
}

# The other program, installed per user as Zentavo is.
mkdir -p "$other_folder"
printf 'the other program\n' >"$other_folder/other.exe"
reg_add "$other" /v DisplayName /d "Other Program"
reg_add "$other" /v UninstallString /d "\"$(winepath -w "$other_folder")\\uninstall.exe\""
# What an installer of Zentavo before the app id wrote: its values on the Uninstall key itself.
for value in DisplayName:Zentavo DisplayVersion:1.5.0 "Publisher:The Zentavo developers" \
  'UninstallString:"C:\users\old\Zentavo\uninstall.exe"'; do
  reg_add "$uninstall" /v "${value%%:*}" /d "${value#*:}"
done
reg_add "$uninstall" /v NoModify /t REG_DWORD /d 1
wineserver -w
other_entry=$(query "$other")
grep -q '^    DisplayName    REG_SZ    Zentavo$' <<<"$(query "$uninstall")" ||
  fail "the earlier installer's values were not written"
[[ $other_entry == *"Other Program"* ]] || fail "the other program's entry was not written"
other_sum=$(sha256sum <"$other_folder/other.exe")
before=$(drive_listing)
echo "The list of installed apps before:"
query "$uninstall" /s

# Checks after WHEN that the other program is untouched, that the Uninstall key holds no value
# of its own and two subkeys, the other program's and Zentavo's, and that Zentavo's holds
# exactly its ten values, for VERSION, pointing at files that exist.
check_entries() {
  local version=$1 when=$2 listing entry location
  [[ $(query "$other") == "$other_entry" ]] || fail "$when, the other entry is $(query "$other")"
  [[ $(sha256sum <"$other_folder/other.exe") == "$other_sum" ]] ||
    fail "$when, the other program's file changed"
  listing=$(query "$uninstall")
  ! grep -q '^    ' <<<"$listing" || fail "$when, values on the Uninstall key itself: $listing"
  [[ $(grep '^HKEY' <<<"$listing" | sort) == "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Other.Program
HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\org.zentavo.zentavo" ]] ||
    fail "$when, the Uninstall key's subkeys are: $listing"
  entry=$(query "$key")
  value() { sed -n "s/^    $1    REG_[A-Z_]*    //p" <<<"$entry"; }
  [[ $(sed -n 's/^    \([A-Za-z]*\)    REG_.*/\1/p' <<<"$entry" | sort | tr '\n' ' ') == \
    "DisplayIcon DisplayName DisplayVersion EstimatedSize InstallLocation NoModify NoRepair Publisher QuietUninstallString UninstallString " ]] ||
    fail "$when, Zentavo's entry holds other values than the ten: $entry"
  location=$(winepath -w "$folder")
  [[ $(value DisplayName) == Zentavo && $(value DisplayVersion) == "$version" &&
    $(value Publisher) == "The Zentavo developers" && $(value NoModify) == 0x1 &&
    $(value NoRepair) == 0x1 && $(value InstallLocation) == "$location" &&
    $(value DisplayIcon) == "$location\\zentavo.exe,0" &&
    $(value UninstallString) == "\"$location\\uninstall.exe\"" &&
    $(value QuietUninstallString) == "\"$location\\uninstall.exe\" /S" ]] ||
    fail "$when, Zentavo's entry is: $entry"
  [[ -f $folder/zentavo.exe && -f $folder/uninstall.exe && -f $folder/Qt6Widgets.dll &&
    -f $folder/platforms/qwindows.dll ]] || fail "$when, the program is not in $folder"
  [[ -f $folder/LICENSE.txt && -f $folder/licences/qt/LGPL-3.0-only.txt ]] ||
    fail "$when, the licences are not installed"
  [[ -f $shortcut ]] || fail "$when, no Start-menu entry"
  # In KiB, within a tenth of what the folder holds.
  local size=$(($(value EstimatedSize))) held
  held=$(du -sk --apparent-size "$folder" | cut -f1)
  ((size * 10 > held * 9 && size * 10 < held * 11)) ||
    fail "$when, the estimated size is $size KiB, the folder holds $held KiB"
}

run_installer() {
  local setup=$1 when=$2
  wine "$setup" /S || fail "$when: the installer failed with status $?"
  wineserver -w
}

run_installer "$earlier" "installing 1.4.0"
check_entries 1.4.0 "installed 1.4.0"
run_installer "$installer" "installing 1.5.0 over 1.4.0"
check_entries 1.5.0 "installed 1.5.0 over 1.4.0"
run_installer "$installer" "installing 1.5.0 again"
check_entries 1.5.0 "installed 1.5.0 again"
echo "The list of installed apps with Zentavo installed:"
query "$uninstall" /s

# The Start-menu entry opens the installed program's window. While it runs, an installation
# fails, says why and changes nothing.
wine start "$(winepath -w "$shortcut")"
wid=$(find_window --name '^Zentavo 1\.5$') || fail "the Start-menu entry opened no window"
sums=$(folder_sums)
status=0
wine "$earlier" /S 2>"$WINEPREFIX/installer.err" || status=$?
((status == 2)) || fail "installing while Zentavo runs: status $status, not 2"
grep -q 'Zentavo is running' "$WINEPREFIX/installer.err" ||
  fail "installing while Zentavo runs says: $(cat "$WINEPREFIX/installer.err")"
[[ $(folder_sums) == "$sums" ]] || fail "installing while Zentavo runs changed its files"
check_entries 1.5.0 "after installing while Zentavo runs"
xdotool search --name '^Zentavo 1\.5$' >/dev/null || fail "the program ended"
wmctrl -i -c "$wid"
wineserver -w

# A file of the user's own in the program's folder stays, and with it the folder.
printf 'notes\n' >"$folder/notes.txt"
uninstaller=$(query "$key" | sed -n 's/.*QuietUninstallString *REG_SZ *"\(.*\)" \/S$/\1/p')
wine "$uninstaller" /S || fail "the uninstaller failed with status $?"
wineserver -w
# The uninstaller runs from a copy in the temporary folder, which it has Windows delete at the
# next start (Wine's too); the empty folder of that copy stays for the temporary folder's
# cleanup, as on Windows.
wineboot -r
wineserver -w
echo "The list of installed apps after uninstalling:"
query "$uninstall" /s
[[ $(query "$other") == "$other_entry" ]] || fail "uninstalled, the other entry is $(query "$other")"
listing=$(query "$uninstall")
if grep -q '^    ' <<<"$listing" || [[ $(grep '^HKEY' <<<"$listing") != \
  "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Other.Program" ]]; then
  fail "uninstalled, the Uninstall key holds: $(query "$uninstall")"
fi
query "$key" >/dev/null && fail "Zentavo's entry is still there"
[[ $(sha256sum <"$other_folder/other.exe") == "$other_sum" ]] ||
  fail "uninstalled, the other program's file changed"
after=$(drive_listing | grep -v '/Temp/~nsu[0-9]*\.tmp$')
expected=$(printf '%s\n' "$before" "./users/$(id -un)/AppData/Local/Programs/Zentavo" \
  "./users/$(id -un)/AppData/Local/Programs/Zentavo/notes.txt" | sort)
[[ $after == "$expected" ]] ||
  fail "uninstalled, the drive differs: $(diff <(echo "$expected") <(echo "$after") | grep '^[<>]')"
echo "PASS (installer)"
