#!/usr/bin/env bash
# The "Error" box a failed note save shows over the main window closes on a
# real X server by each way a user has: a click on OK, Enter, Esc and the
# box's close button. Each way starts the program afresh on a task file
# whose trigger refuses inserts, types at 9:00 and leaves the note with
# Down, which brings the box up. Once the box is gone the program must
# still be running with the keyboard in the 10:00 note the user moved to:
# the trigger is dropped, text typed there is saved when the note is left,
# and the program closes normally.
# Usage: message_box_closes.sh PROGRAM ARTEFACT_FOLDER
set -euo pipefail
source "$(dirname "$0")/xvfb_session.sh"
begin_e2e "$@"


# The box is matched by its title only: its text may change.
error_box() {
  # No such window is an answer here, not a failure.
  xdotool search --onlyvisible --name '^Error$' 2>/dev/null | head -n1 || true
}

for way in ok enter escape close; do
  echo "== dismissing with: $way"
  fresh_task_file
  sqlite3 "$task" "CREATE TRIGGER refuse BEFORE INSERT ON TaskTable
                   BEGIN SELECT RAISE(ABORT, 'refused'); END;"

  # 1. Start, type at 9:00 and leave the note: the save is refused.
  start_program 0.5
  main_x=$X main_y=$Y main_width=$WIDTH
  point_at $((X + 130)) $((Y + 352))
  xdotool click 1
  sleep 0.2
  xdotool type --delay 20 "refused $way"
  xdotool key Down

  box=""
  for _ in $(seq 1 50); do
    box=$(error_box)
    [ -n "$box" ] && break
    sleep 0.1
  done
  if [ -z "$box" ]; then
    /usr/bin/import -window root "$artefacts/$way-no-box.png"
    echo "no Error box came up for the refused save" >&2
    exit 1
  fi
  sleep 0.3
  /usr/bin/import -window root "$artefacts/$way-box.png"

  # 2. Dismiss it. OK is the only button, centred 26 px above the box's
  #    bottom edge; the close button is 13 px in from the right edge of the
  #    caption.
  eval "$(xdotool getwindowgeometry --shell "$box")"
  case $way in
    ok)
      point_at $((X + WIDTH / 2)) $((Y + HEIGHT - 26))
      xdotool click 1
      ;;
    enter) xdotool key Return ;;
    escape) xdotool key Escape ;;
    close)
      point_at $((X + WIDTH - 13)) $((Y + 11))
      xdotool click 1
      ;;
  esac
  for _ in $(seq 1 30); do
    [ -z "$(error_box)" ] && break
    sleep 0.1
  done
  if [ -n "$(error_box)" ]; then
    /usr/bin/import -window root "$artefacts/$way-stuck.png"
    echo "the Error box is still up after: $way" >&2
    exit 1
  fi
  if ! kill -0 "$APP_PID" 2>/dev/null; then
    echo "the program ended when the box was dismissed with: $way" >&2
    exit 1
  fi
  echo "box gone, program running"

  # 3. The keyboard is back in the 10:00 note: what is typed there now is
  #    saved when the note is left.
  sqlite3 "$task" "DROP TRIGGER refuse"
  xdotool type --delay 20 "after $way"
  xdotool key Down
  saved=""
  for _ in $(seq 1 30); do
    saved=$(stored 0512200910)
    [ -n "$saved" ] && break
    sleep 0.1
  done
  /usr/bin/import -window root "$artefacts/$way-after.png"
  echo "stored under 0512200910: $saved"
  [ "$saved" = "after $way" ] || { echo "typing after the box did not reach the 10:00 note" >&2; exit 1; }

  # 4. Close the program normally.
  X=$main_x Y=$main_y WIDTH=$main_width
  close_program
done
rm -rf "$work"
