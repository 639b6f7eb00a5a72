#!/usr/bin/env bash
# On a real X server, with the shipped skins beside the program: the File
# menu opens with the mouse and with Alt+F; choosing a skin moves its check
# mark and stores it; the next start checks it again; File > Exit ends the
# program with its position stored.
# Usage: file_menu.sh PROGRAM ARTEFACT_FOLDER
set -euo pipefail
source "$(dirname "$0")/xvfb_session.sh"
begin_e2e "$@"
fresh_task_file

skin_stored() { sqlite3 "$task" "SELECT SelectedSkin FROM SkinConfig"; }

# Whether the check-mark column of Skin entry N (1 = the first) shows a
# mark: dark pixels on the menu's face. Rows are 17 px from window y 43.
check_mark_on() {
  local shot=$1 entry=$2 darkest
  darkest=$(convert "$shot" -crop "10x9+$((X + 93))+$((Y + 43 + (entry - 1) * 17 + 4))" +repage \
    -colorspace gray -format '%[fx:minima.intensity]' info:)
  awk -v d="$darkest" 'BEGIN { exit !(d < 0.3) }'
}

# Opens File > Skin from the keyboard and takes a picture of it.
open_skin_menu_by_keys() {
  xdotool key alt+f
  sleep 0.4
  xdotool key Right
  sleep 0.4
  /usr/bin/import -window root "$1"
}

start_program
[ "$(skin_stored)" = "ZeltoBlue" ]

# 1. Alt+F: the stored skin, the first entry, carries the mark, the second not.
open_skin_menu_by_keys "$artefacts/skin-menu-first.png"
check_mark_on "$artefacts/skin-menu-first.png" 2 && { echo "ZeltoGold checked before it was chosen" >&2; exit 1; }

# 2. Choose the second entry from the keyboard; its mark appears, the name is stored.
xdotool key Down Return
sleep 0.5
[ "$(skin_stored)" = "ZeltoGold" ]
open_skin_menu_by_keys "$artefacts/skin-menu-gold.png"
check_mark_on "$artefacts/skin-menu-gold.png" 2
xdotool key Escape Escape Escape
sleep 0.3

# 3. The mouse: a click on File, a rest on Skin, a click on the third entry.
point_at $((X + 20)) $((Y + 31))
xdotool click 1
sleep 0.4
point_at $((X + 40)) $((Y + 50))
sleep 0.6
point_at $((X + 135)) $((Y + 43 + 2 * 17 + 8))
xdotool click 1
sleep 0.5
[ "$(skin_stored)" = "ZeltoSilver" ]
echo "skins chosen by keys and by mouse were stored"

# 4. Move the window 80 px right and 60 down, then File > Exit: a clean
#    end, the place stored.
moved_x=$((X + 80)) moved_y=$((Y + 60))
drag_caption 80 60
xdotool key alt+f
sleep 0.4
xdotool key x
expect_clean_end "$APP_PID" "File > Exit"
APP_PID=""
position=$(sqlite3 "$task" "SELECT LeftPosition || ',' || TopPosition FROM SkinConfig")
echo "stored position (twips): $position"
[ "$position" = "$((moved_x * 15)),$((moved_y * 15))" ]

# 5. The next start checks the skin chosen last and puts the window back.
start_program
[ "$X,$Y" = "$moved_x,$moved_y" ]
open_skin_menu_by_keys "$artefacts/skin-menu-after-restart.png"
check_mark_on "$artefacts/skin-menu-after-restart.png" 3
check_mark_on "$artefacts/skin-menu-after-restart.png" 2 && { echo "ZeltoGold still checked" >&2; exit 1; }
xdotool key Escape Escape Escape
sleep 0.2
close_program
rm -rf "$work"
