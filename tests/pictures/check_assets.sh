#!/usr/bin/env bash
# Checks the committed pictures in the folder given as $1: exactly the 150 JPEGs the program
# carries (75 at the design resolution, 75 at twice it named <name>@2x.jpg), each a progressive
# (SOF2) frame of three components at the size its name calls for that djpeg decodes without a
# warning (this djpeg reads 8-bit samples only); the window's icon, a 32 × 32 indexed PNG of at
# most 16 colours; the desktop icons icon_<N>.png, N × N with an alpha channel; and the Windows
# program's icon icon.ico, holding the wheel at every size Windows shows from 16 to 256 pixels.
set -euo pipefail
folder=$1
status=0
fail() {
  echo "FAIL: $*"
  status=1
}

expected=(Image1.jpg Image1@2x.jpg)
for n in $(seq 0 36); do
  expected+=("Field_$n.jpg" "Field_light_$n.jpg" "Field_$n@2x.jpg" "Field_light_$n@2x.jpg")
done
actual=$(cd "$folder" && printf '%s\n' *.jpg | sort)
if [[ $actual != "$(printf '%s\n' "${expected[@]}" | sort)" ]]; then
  fail "the JPEG files in $folder are not exactly Image1, Field_0 … 36, Field_light_0 … 36," \
    "each also @2x"
fi

for name in "${expected[@]}"; do
  file=$folder/$name
  [[ -f $file ]] || continue
  case $name in
    Image1.jpg) size="width=424, height=41" ;;
    Image1@2x.jpg) size="width=848, height=82" ;;
    *@2x.jpg) size="width=66, height=66" ;;
    *) size="width=33, height=33" ;;
  esac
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
for n in 48 64 128 256; do
  icon=$(identify -format '%w %h %A' "$folder/icon_$n.png" 2>&1 || true)
  [[ $icon == "$n $n True" ]] || fail "icon_$n.png is not a $n x $n PNG with alpha: $icon"
done
sizes=$(identify -format '%w×%h ' "$folder/icon.ico" 2>&1 || true)
if [[ $sizes != "16×16 20×20 24×24 32×32 40×40 48×48 64×64 96×96 128×128 256×256 " ]]; then
  fail "icon.ico does not hold the sizes 16 to 256: $sizes"
fi
exit $status
