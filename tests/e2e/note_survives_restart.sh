#!/usr/bin/env bash
# A user's day on a real X server: type a note at 9:00, move the window,
# close it with the frame's close button; start again and find the note
# (with its blue marker) in the sheet and in the task file, and the window
# where it was left.
# Usage: note_survives_restart.sh PROGRAM ARTEFACT_FOLDER
set -euo pipefail
source "$(dirname "$0")/xvfb_session.sh"
begin_e2e "$@"
fresh_task_file
note="Rapat dengan Pak Budi's tim"


# 1. Type the note at 9:00 and leave it with Down.
start_program 0.5
point_at $((X + 130)) $((Y + 352))
xdotool click 1
sleep 0.2
xdotool type --delay 20 "$note"
xdotool key Down
sleep 0.3
/usr/bin/import -window root "$artefacts/typed.png"

# 2. Move the window by its caption, then close it.
point_at $((X + 60)) $((Y + 10))
xdotool mousedown 1
point_at $((X + 100)) $((Y + 40))
xdotool mouseup 1
sleep 0.3
eval "$(xdotool getwindowgeometry --shell "$window")"
left_at="$X,$Y"
close_program

echo "stored under 0512200909: $(stored 0512200909)"
[ "$(stored 0512200909)" = "$note" ]

# 3. Start again: same place, the note at 9:00 with a blue marker.
start_program 0.5
echo "window left at $left_at, back at $X,$Y"
[ "$X,$Y" = "$left_at" ]
/usr/bin/import -window root "$artefacts/restarted.png"
marker=$(/usr/bin/convert "$artefacts/restarted.png" -format "%[hex:p{$((X + 54)),$((Y + 352))}]" info:)
echo "marker at 9:00: #$marker"
[ "$marker" = "0000FF" ]
/usr/bin/import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$artefacts/main-window.png"
close_program
rm -rf "$work"
