#!/usr/bin/env bash
# Makes the program's pictures as GIF files beside this script. The results
# are checked in; run this again only to change them (needs imagemagick and
# fonts-liberation2, both from scripts/setup).
set -euo pipefail
cd "$(dirname "$0")"
convert=/usr/bin/convert
bold=/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf

# The sponsor logo, 71 x 19: a navy plate with a yellow rim and the name.
$convert -size 71x19 xc:none \
  -fill '#000080' -stroke '#f0c000' -strokewidth 1 -draw 'roundrectangle 0,0 70,18 4,4' \
  -font "$bold" -pointsize 13 -fill '#ffd700' -stroke none -gravity center -annotate +0+0 'ZELTO' \
  -background '#ffffff' -flatten +antialias -colors 32 logo.gif
echo "made logo.gif"

# The show/hide buttons of the day sheet, 22 x 22: a navy rounded square with
# a white chevron pointing where the sheet will go.
chevron_button() {
  local file=$1 points=$2
  $convert -size 22x22 xc:'#d0daf8' +antialias \
    -fill '#000080' -stroke '#5a6fb4' -strokewidth 1 -draw 'roundrectangle 1,1 20,20 4,4' \
    -fill none -stroke white -strokewidth 2 -draw "polyline $points" \
    -colors 16 "$file"
  echo "made $file"
}
chevron_button hide.gif '6,13 11,8 16,13'
chevron_button show.gif '6,9 11,14 16,9'

# The logo's pointer, 32 x 32: a white pointing hand with a black outline on a
# see-through background; the fingertip is the hot spot (6, 1).
$convert -size 32x32 xc:'#ff00ff' +antialias \
  -fill white -stroke black -strokewidth 1 \
  -draw 'path "M 5,2 Q 5,0 7,0 Q 9,0 9,2 L 9,11 L 10,11 L 10,9 Q 10,8 12,8 Q 14,8 14,10 L 14,11 L 15,11 Q 15,10 17,10 Q 19,10 19,12 L 19,13 L 20,13 Q 20,12 22,12 Q 24,12 24,14 L 24,21 Q 24,26 20,28 L 11,28 Q 8,27 6,24 L 1,18 Q 0,16 2,15 Q 4,14 5,16 L 5,18 Z"' \
  -transparent '#ff00ff' pointer.gif
echo "made pointer.gif"
