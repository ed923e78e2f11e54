#!/usr/bin/env bash
# Windows' exploit mitigations on everything shipped: check_pe_mitigations.sh first on fixtures
# that each lack one (a program, a DLL in a zip, a program in an installer's payload, and an
# installer's own header), which it must reject naming what they lack, then on the artifacts.
#
#   pe_mitigations_test.sh ARTIFACT...
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL (mitigations test): $*" >&2
  exit 1
}

# Expects the check to reject artifact, saying it lacks what.
expect_rejected() {
  local artifact=$1 what=$2 out
  if out=$(bash "$here/check_pe_mitigations.sh" "$artifact"); then
    fail "$artifact was accepted: $out"
  fi
  grep -q "lacks $what\$" <<<"$out" || fail "$artifact: $out (expected: lacks $what)"
}

cd "$work"
printf 'int main(void) { return 0; }\n' >main.c
compile() { x86_64-w64-mingw32-gcc -O2 main.c "$@"; }
compile -o good.exe
compile -o no-aslr.exe -Wl,--disable-dynamicbase
compile -o no-high-entropy.exe -Wl,--disable-high-entropy-va
compile -o no-dep.exe -Wl,--disable-nxcompat
compile -shared -o no-dep.dll -Wl,--disable-nxcompat
bash "$here/check_pe_mitigations.sh" good.exe >/dev/null || fail "a program with all three rejected"
expect_rejected no-aslr.exe "DYNAMIC_BASE HIGH_ENTROPY_VA"
expect_rejected no-high-entropy.exe HIGH_ENTROPY_VA
expect_rejected no-dep.exe NX_COMPAT

mkdir -p Zentavo/styles
cp good.exe Zentavo/zentavo.exe
cp no-dep.dll Zentavo/styles/style.dll
zip -q -r bad.zip Zentavo
expect_rejected bad.zip NX_COMPAT

# An installer of one program, with settings given as NSIS lines ($INSTDIR is NSIS's variable).
# shellcheck disable=SC2016
installer() {
  local out=$1 program=$2
  shift 2
  printf '%s\n' "Target amd64-unicode" "OutFile $out" "$@" "Section" 'SetOutPath $INSTDIR' \
    "File $program" 'WriteUninstaller $INSTDIR\uninstall.exe' "SectionEnd" \
    'Section "Uninstall"' "SectionEnd" >"$out.nsi"
  makensis -V1 "$out.nsi"
}
installer payload-setup.exe no-high-entropy.exe
expect_rejected payload-setup.exe HIGH_ENTROPY_VA
installer header-setup.exe good.exe "PEDllCharacteristics 0 0x100"
expect_rejected header-setup.exe NX_COMPAT
installer good-setup.exe good.exe
bash "$here/check_pe_mitigations.sh" good-setup.exe >/dev/null ||
  fail "an installer of a program with all three rejected"
cd - >/dev/null

bash "$here/check_pe_mitigations.sh" "$@"
