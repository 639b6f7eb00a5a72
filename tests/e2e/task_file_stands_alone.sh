#!/usr/bin/env bash
# The task file is the whole of a user's notes, on a real X server:
# 1. once a note is saved, a copy of ZeltoTask.dll alone (taken while the
#    program idles) holds it;
# 2. a second start on the same task file says so in a box and ends; the
#    first copy goes on working;
# 3. closing by the close button, or by SIGTERM, leaves no log, index or
#    journal beside the file;
# 4. an older copy put back in the file's place, after a normal close or
#    after SIGKILL at an idle moment, opens intact with exactly its notes.
# Usage: task_file_stands_alone.sh PROGRAM ARTEFACT_FOLDER
set -euo pipefail
source "$(dirname "$0")/xvfb_session.sh"
begin_e2e "$@"
fresh_task_file

# Types `text` at `hour` (9 to 14 are in view) and leaves the box with Down.
type_note() {
  point_at $((X + 180)) $((Y + 352 + 27 * ($1 - 9)))
  xdotool click 1
  xdotool type --delay 10 -- "$2"
  xdotool key Down
  sleep 0.3
}

notes_of() {
  sqlite3 "$1" "SELECT group_concat(TaskID || '=' || TaskDescription, ';') FROM (SELECT * FROM TaskTable ORDER BY TaskID)"
}

no_companions() {
  local left
  left=$(ls "$task"-* "$task".lock 2>/dev/null | grep -v '\.lock$' || true)
  if [ -n "$left" ]; then
    echo "$1: left beside the task file: $left" >&2
    exit 1
  fi
  echo "$1: nothing beside the task file"
}


# 1. A saved note is in the file itself while the program runs.
start_program
type_note 9 "nine o'clock"
cp "$task" "$work/copy.dll"
echo "copy taken while running: $(notes_of "$work/copy.dll")"
[ "$(notes_of "$work/copy.dll")" = "0512200909=nine o'clock" ]
[ "$(sqlite3 "$work/copy.dll" "PRAGMA integrity_check")" = "ok" ]

# 2. A second copy on the same file says so and ends; the first works on.
"$app" &
second=$!
xdotool search --sync --onlyvisible --name '^ZeltoTask$' >/dev/null
sleep 0.3
/usr/bin/import -window root "$artefacts/second-copy.png"
xdotool key Return
expect_clean_end "$second" "Enter in the second copy's box"
kill -0 "$APP_PID"
# Without a window manager nobody hands the keyboard back to the first
# window when the box's window goes; do what a window manager would.
xdotool windowfocus --sync "$window"
type_note 10 "ten o'clock"
[ "$(notes_of "$task")" = "0512200909=nine o'clock;0512200910=ten o'clock" ]

# 3. Closed by its close button, then by SIGTERM: nothing left beside.
close_program
no_companions "close button"
start_program
type_note 11 "eleven o'clock"
kill -TERM "$APP_PID"
expect_clean_end "$APP_PID" SIGTERM
APP_PID=""
no_companions "SIGTERM"
[ "$(notes_of "$task")" = "0512200909=nine o'clock;0512200910=ten o'clock;0512200911=eleven o'clock" ]

# 4. The older copy put back after a normal close, and after SIGKILL at an
#    idle moment: each opens with exactly its own notes.
for ending in close kill; do
  cp "$work/copy.dll" "$task"
  start_program
  type_note 12 "noon, $ending"
  if [ "$ending" = close ]; then
    close_program
  else
    kill -9 "$APP_PID"
    wait "$APP_PID" 2>/dev/null || true
    APP_PID=""
  fi
  cp "$work/copy.dll" "$task"
  start_program
  /usr/bin/import -window root "$artefacts/restored-after-$ending.png"
  close_program
  echo "restored after $ending: $(notes_of "$task")"
  [ "$(sqlite3 "$task" "PRAGMA integrity_check")" = "ok" ]
  [ "$(notes_of "$task")" = "0512200909=nine o'clock" ]
done
rm -rf "$work"
