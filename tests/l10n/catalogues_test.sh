#!/usr/bin/env bash
# The translations are complete and up to date: the catalogues hold what the sources mark for
# translation now (lupdate and xgettext run again into a temporary folder give the same files),
# and every entry is translated, finished and in use, with the source's placeholders and numbers
# and the language's plural forms (check_catalogues.py).
#
#   catalogues_test.sh SETTINGS
#
# SETTINGS is a file that the build writes: the project's folder, the tools, their options and
# the sources, as the targets that update the catalogues use them.
set -euo pipefail
# What SETTINGS defines.
source_dir='' lupdate='' xgettext='' msgmerge='' msgfmt=''
lupdate_options=() translated_sources=() ts_files=() xgettext_options=() po_sources=() languages=()
# shellcheck source=/dev/null # written by the build
source "$1"
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$source_dir"

fix="cmake --build <build folder> --target update_translations"
stale=0

# The program's catalogues, extracted again over copies of them.
mkdir "$work/ts"
copies=()
for ts in "${ts_files[@]}"; do
  cp "$ts" "$work/ts/"
  copies+=("$work/ts/$(basename "$ts")")
done
"$lupdate" -silent "${lupdate_options[@]}" "${translated_sources[@]}" -I "$source_dir" \
  -ts "${copies[@]}"
for ts in "${ts_files[@]}"; do
  if ! diff -u "$ts" "$work/ts/$(basename "$ts")"; then
    echo "FAIL: ${ts#"$source_dir"/} is not up to date with the sources" >&2
    stale=1
  fi
done

# The desktop files' catalogues: the template extracted again, and each language merged with
# it. The creation date of the template is the one line that may differ.
"$xgettext" "${xgettext_options[@]}" -o "$work/zentavo.pot" "${po_sources[@]}"
same_but_date() {
  diff -u -I '^"POT-Creation-Date: ' "$1" "$2"
}
if ! same_but_date po/zentavo.pot "$work/zentavo.pot"; then
  echo "FAIL: po/zentavo.pot is not up to date with the desktop files" >&2
  stale=1
fi
for language in "${languages[@]}"; do
  "$msgmerge" --quiet --no-fuzzy-matching "po/$language.po" "$work/zentavo.pot" \
    -o "$work/$language.po"
  if ! same_but_date "po/$language.po" "$work/$language.po"; then
    echo "FAIL: po/$language.po is not up to date with po/zentavo.pot" >&2
    stale=1
  fi
  "$msgfmt" --check -o /dev/null "po/$language.po" ||
    { echo "FAIL: msgfmt rejects po/$language.po" >&2; stale=1; }
done
((stale == 0)) || { echo "Bring them up to date with: $fix" >&2; exit 1; }

po_files=()
for language in "${languages[@]}"; do po_files+=("po/$language.po"); done
/usr/bin/python3 "$here/check_catalogues.py" "${ts_files[@]}" "${po_files[@]}"
