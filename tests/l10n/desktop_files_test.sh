#!/usr/bin/env bash
# The desktop entry and the metainfo as the build translates them: valid for their validators,
# and holding each language's texts.
#
#   desktop_files_test.sh DESKTOP_ENTRY METAINFO LANGUAGE...
set -euo pipefail
entry=$1
metainfo=$2
shift 2

desktop-file-validate "$entry"
appstreamcli validate --pedantic --no-net "$metainfo"
missing=0
for language in "$@"; do
  for key in GenericName Comment Keywords; do
    if ! grep -q "^$key\[$language\]=." "$entry"; then
      echo "FAIL: the desktop entry has no ${key}[$language]" >&2
      missing=1
    fi
  done
  for element in summary p caption keyword; do
    if ! grep -q "<$element xml:lang=\"$language\">" "$metainfo"; then
      echo "FAIL: the metainfo has no $element in $language" >&2
      missing=1
    fi
  done
done
# The name stays the program's own in every language.
if grep -q '^Name\[' "$entry" || grep -q '<name xml:lang=' "$metainfo"; then
  echo "FAIL: the name is translated" >&2
  missing=1
fi
((missing == 0))
echo "desktop entry and metainfo valid, in $# languages"
