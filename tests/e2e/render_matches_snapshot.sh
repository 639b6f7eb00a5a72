#!/usr/bin/env bash
# The window drawn without a display (--snapshot) and the same window shown
# on a real X server must be the same pixels.
# Usage: render_matches_snapshot.sh PROGRAM ARTEFACT_FOLDER
set -euo pipefail
source "$(dirname "$0")/xvfb_session.sh"
begin_e2e "$@"

"$app" --snapshot "$artefacts/headless.png"

start_program 0.5
size=$(/usr/bin/identify -format '%wx%h' "$artefacts/headless.png")
/usr/bin/import -window root -crop "${size}+${X}+${Y}" +repage "$artefacts/xvfb.png"

differing=$(/usr/bin/compare -metric AE "$artefacts/headless.png" "$artefacts/xvfb.png" "$artefacts/difference.png" 2>&1 || true)
echo "window at ${X},${Y} size ${size}: ${differing} pixels differ"
rm -rf "$work"
[ "$differing" = "0" ]
