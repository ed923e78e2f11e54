#!/usr/bin/env bash
# Checks that every Windows program and DLL shipped is built for Windows' exploit mitigations:
# ASLR (DYNAMIC_BASE, and HIGH_ENTROPY_VA for a 64-bit address space) and DEP (NX_COMPAT), as
# the PE header's DllCharacteristics say. Prints each file that lacks one, with what it lacks.
#
#   check_pe_mitigations.sh ARTIFACT...
#
# An ARTIFACT named *.zip is checked for every .exe and .dll it holds; one named *-setup.exe
# (an NSIS installer) itself and every .exe and .dll of its payload as 7-Zip unpacks it, the
# uninstaller and the installer's own plugins included; any other is one program or DLL.
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

# Checks one 64-bit PE file, named as name in what it prints.
check_file() {
  local file=$1 name=$2 header flags missing=()
  header=$(x86_64-w64-mingw32-objdump -p "$file" 2>/dev/null) || {
    echo "FAIL (mitigations): $name is no PE file"
    status=1
    return
  }
  grep -q '^Magic.*(PE32+)' <<<"$header" || {
    echo "FAIL (mitigations): $name is not a 64-bit program or DLL"
    status=1
    return
  }
  flags=$((16#$(awk '/^DllCharacteristics/ {print $2}' <<<"$header")))
  ((flags & 0x40)) || missing+=(DYNAMIC_BASE)
  ((flags & 0x20)) || missing+=(HIGH_ENTROPY_VA)
  ((flags & 0x100)) || missing+=(NX_COMPAT)
  if ((${#missing[@]})); then
    echo "FAIL (mitigations): $name lacks ${missing[*]}"
    status=1
  fi
}

# Checks every .exe and .dll under folder, of which there must be some.
check_folder() {
  local folder=$1 name=$2 file count=0
  while IFS= read -r -d '' file; do
    check_file "$file" "$name: ${file#"$folder"/}"
    count=$((count + 1))
  done < <(find "$folder" -type f \( -iname '*.exe' -o -iname '*.dll' \) -print0 | sort -z)
  if ((count == 0)); then
    echo "FAIL (mitigations): $name holds no program or DLL"
    status=1
  fi
}

for artifact in "$@"; do
  unpacked=$work/$(basename "$artifact")
  case $artifact in
    *.zip)
      unzip -q "$artifact" -d "$unpacked"
      check_folder "$unpacked" "$artifact"
      ;;
    *-setup.exe)
      check_file "$artifact" "$artifact"
      7z x -bd -o"$unpacked" "$artifact" >/dev/null
      [[ -f $unpacked/uninstall.exe ]] || {
        echo "FAIL (mitigations): $artifact holds no uninstaller"
        status=1
      }
      check_folder "$unpacked" "$artifact"
      ;;
    *) check_file "$artifact" "$artifact" ;;
  esac
done
((status)) || echo "PASS (mitigations): $*"
exit $status
