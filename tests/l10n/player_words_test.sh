#!/usr/bin/env bash
# The words a player reads and hears say what the program does, and no more: a hit is a hit,
# never a win, and nothing reads as advice on what to stake. Checked in the built desktop entry
# and metainfo, whose texts every language's catalogue gives, and in the program's catalogues.
#
#   player_words_test.sh DESKTOP_FILE METAINFO_FILE TRANSLATIONS_DIR
set -euo pipefail
desktop=$1 metainfo=$2 translations=$3
status=0

fail() {
  echo "FAIL (player words): $*" >&2
  status=1
}

# By language ("" for English): words that call a hit a win, which no text may use, and words
# that make the lit numbers something to stake on, which the desktop comment and the program's
# texts may not use (the metainfo says that the program places no bets, in so many words).
forbidden=(
  "|win|to play;to bet"
  "de|Gewinn;gewonnen|zum Setzen;setzen"
  "es|ganad;ganador|para jugar;apost"
  "fr|gagnant;gagné|à jouer;pari"
  "it|vincent;centri|da giocare;scommett"
  "pl|wygran|do obstawienia;obstaw"
  "pt_BR|vencedor;ganh|para jogar;apost"
  "ru|выигр|для ставки;ставк"
  "tr|kazan|Oynanacak;bahis"
)
# How each language names the hit count, as its catalogue must.
hit_count=(
  "fr|Réussites : %1"
  "it|Colpi a segno: %1"
  "de|Treffer: %1"
)

comment() {
  local key=Comment
  [[ -z $1 ]] || key="Comment[$1]"
  sed -n "s/^${key//[/\\[}=//p" "$desktop"
}

# Fails where text, from where in language, holds one of the ;-separated words.
check() {
  local language=$1 where=$2 text=$3 words=$4 word
  local -a list
  IFS=';' read -r -a list <<<"$words"
  for word in "${list[@]}"; do
    if grep -qi -- "$word" <<<"$text"; then
      fail "'${language:-en}' $where says '$word': $(grep -i -- "$word" <<<"$text" | head -n1)"
    fi
  done
}

for row in "${forbidden[@]}"; do
  IFS='|' read -r language wins stakes <<<"$row"
  text=$(comment "$language")
  [[ -n $text ]] || fail "the desktop entry has no comment for '${language:-en}'"
  check "$language" "desktop comment" "$text" "$wins;$stakes"
  [[ -n $language ]] || continue
  check "$language" "metainfo" "$(grep -o "xml:lang=\"$language\">[^<]*" "$metainfo")" "$wins"
  check "$language" "catalogue" "$(grep -o '<translation[^>]*>[^<]*\|<numerusform>[^<]*' \
    "$translations/zentavo_$language.ts")" "$wins;$stakes"
done

for row in "${hit_count[@]}"; do
  IFS='|' read -r language expected <<<"$row"
  grep -qF "<translation>$expected</translation>" "$translations/zentavo_$language.ts" ||
    fail "'$language' does not call the hit count '$expected'"
done

((status)) || echo "PASS (player words): ${#forbidden[@]} languages, no win and no stake"
exit $status
