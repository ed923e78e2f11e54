#!/usr/bin/env bash
# Checks the committed pictures in the folder given as $1: exactly the 75 JPEGs the program
# carries, each a progressive (SOF2) frame of three components at the size its name calls for
# that djpeg decodes without a warning (this djpeg reads 8-bit samples only), and the icon, a
# 32 × 32 indexed PNG of at most 16 colours.
set -euo pipefail
folder=$1
status=0
fail() {
  echo "FAIL: $*"
  status=1
}

expected=(Image1.jpg)
for n in $(seq 0 36); do expected+=("Field_$n.jpg" "Field_light_$n.jpg"); done
actual=$(cd "$folder" && ls -- *.jpg | sort)
if [[ $actual != "$(printf '%s\n' "${expected[@]}" | sort)" ]]; then
  fail "the JPEG files in $folder are not exactly Image1.jpg, Field_0 … 36, Field_light_0 … 36"
fi

for name in "${expected[@]}"; do
  file=$folder/$name
  [[ -f $file ]] || continue
  size="width=33, height=33"
  [[ $name == Image1.jpg ]] && size="width=424, height=41"
  if ! messages=$(djpeg -outfile /dev/null "$file" 2>&1) || [[ -n $messages ]]; then
    fail "$name: djpeg reports: $messages"
  fi
  frame=$(djpeg -verbose -outfile /dev/null "$file" 2>&1 | grep '^Start Of Frame' || true)
  if [[ $frame != "Start Of Frame 0xc2: $size, components=3" ]]; then
    fail "$name: frame header is '$frame'"
  fi
done

icon=$(identify -format '%w %h %[png:IHDR.color_type] %[png:PLTE.number_colors]' \
  "$folder/icon.png" 2>&1 || true)
read -r width height colorType _ colors <<<"$icon"
if [[ $width != 32 || $height != 32 || $colorType != 3 || ! $colors -le 16 ]]; then
  fail "icon.png is not a 32 x 32 indexed PNG of at most 16 colours: $icon"
fi
exit $status
