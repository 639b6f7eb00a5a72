#!/usr/bin/env bash
# On a real X server: dragging the caption moves the window, and the close
# button ends the program cleanly.
# Usage: frame_drags_and_closes.sh PROGRAM ARTEFACT_FOLDER
set -euo pipefail
source "$(dirname "$0")/xvfb_session.sh"
begin_e2e "$@"

start_program
start_x=$X start_y=$Y

# 1. Drag by the caption, 60 px right and 40 down.
drag_caption 60 40
eval "$(xdotool getwindowgeometry --shell "$window")"
echo "window moved from ${start_x},${start_y} to ${X},${Y}"
[ "$X" -eq $((start_x + 60)) ] && [ "$Y" -eq $((start_y + 40)) ]
/usr/bin/import -window root "$artefacts/after-drag.png"

# 2. The close button (right of the caption) ends the program.
close_program
rm -rf "$work"
