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
