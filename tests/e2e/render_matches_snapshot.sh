#!/usr/bin/env bash
# The window drawn without a display (--snapshot) and the same window shown
# on a real X server must be the same pixels.
# Usage: render_matches_snapshot.sh PROGRAM ARTEFACT_FOLDER
set -euo pipefail
program=$1
artefacts=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb_session.sh"
mkdir -p "$artefacts"
copy_program "$program"

export ZELTOTASK_TODAY=2009-12-05
"$app" --snapshot "$artefacts/headless.png"

start_xvfb
"$app" &
APP_PID=$!
title="Zelto Indonesian Calendar"
xdotool search --sync --onlyvisible --name "$title" >/dev/null
window=$(xdotool search --onlyvisible --name "$title" | head -n1)
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$window")"
size=$(/usr/bin/identify -format '%wx%h' "$artefacts/headless.png")
/usr/bin/import -window root -crop "${size}+${X}+${Y}" +repage "$artefacts/xvfb.png"

differing=$(/usr/bin/compare -metric AE "$artefacts/headless.png" "$artefacts/xvfb.png" "$artefacts/difference.png" 2>&1 || true)
echo "window at ${X},${Y} size ${size}: ${differing} pixels differ"
rm -rf "$work"
[ "$differing" = "0" ]
