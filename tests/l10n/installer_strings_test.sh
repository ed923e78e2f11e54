#!/usr/bin/env bash
# The installer's own sentences come in each of its languages, and the box that asks to close a
# running Zentavo names its buttons as Windows labels them in that language.
#
#   installer_strings_test.sh INSTALLER_NSI LANGUAGES_NSH
set -euo pipefail
nsi=$1 strings=$2
status=0

fail() {
  echo "FAIL (installer strings): $*" >&2
  status=1
}

# The installer's languages, by NSIS name and LANG_ id, with Windows' own labels of a message
# box's Retry and Cancel buttons in that language.
languages=(
  "English|ENGLISH|Retry|Cancel"
  "German|GERMAN|Wiederholen|Abbrechen"
  "Spanish|SPANISH|Reintentar|Cancelar"
  "French|FRENCH|Réessayer|Annuler"
  "Italian|ITALIAN|Riprova|Annulla"
  "Polish|POLISH|Ponów próbę|Anuluj"
  "PortugueseBR|PORTUGUESEBR|Repetir|Cancelar"
  "Russian|RUSSIAN|Повтор|Отмена"
  "Turkish|TURKISH|Yeniden Dene|İptal"
)

mapfile -t offered < <(sed -n 's/^!insertmacro MUI_LANGUAGE "\(.*\)"$/\1/p' "$nsi")
listed=()
for row in "${languages[@]}"; do listed+=("${row%%|*}"); done
[[ ${offered[*]} == "${listed[*]}" ]] ||
  fail "the installer offers ${offered[*]}, the test knows ${listed[*]}"

# Every sentence the installer uses by name, each in every language, none the same as the
# English one in another language.
# shellcheck disable=SC2016 # the patterns match NSIS's $(Name), not the shell's
mapfile -t used < <(grep -o '\$([A-Za-z]*)' "$nsi" | sed 's/^\$(\(.*\))$/\1/' | sort -u)
((${#used[@]})) || fail "the installer uses no sentence of its own"
for id in "${used[@]}"; do
  english=$(sed -n "s/^LangString $id \${LANG_ENGLISH} \"\(.*\)\"$/\1/p" "$strings")
  for row in "${languages[@]}"; do
    IFS='|' read -r name lang retry cancel <<<"$row"
    text=$(sed -n "s/^LangString $id \${LANG_$lang} \"\(.*\)\"$/\1/p" "$strings")
    if [[ -z $text ]]; then
      fail "$id has no $name text"
      continue
    fi
    [[ $lang == ENGLISH || $text != "$english" ]] || fail "$id is English in $name"
    if [[ $id == RunningBox && ($text != *"$retry"* || $text != *"$cancel"*) ]]; then
      fail "$id in $name does not name the buttons '$retry' and '$cancel': $text"
    fi
  done
done

((status)) || echo "PASS (installer strings): ${#used[@]} sentences in ${#languages[@]} languages"
exit $status
