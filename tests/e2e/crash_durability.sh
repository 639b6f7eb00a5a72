#!/usr/bin/env bash
# Notes survive a crash in the middle of work. Each cycle starts the program,
# adds to the note of one hour, leaves the box (which saves it) and kills the
# program with SIGKILL 0-40 ms later, before, during or after the save. Then
# the task file must pass the engine's integrity check, the hour must hold
# either its previous or its new text, and no hour may have two rows.
# Usage: crash_durability.sh PROGRAM ARTEFACT_FOLDER [CYCLES]
set -euo pipefail
cycles=${3:-20}
source "$(dirname "$0")/xvfb_session.sh"
begin_e2e "$@"
fresh_task_file


started=$(date +%s%N)
kept_new=0 kept_previous=0
for cycle in $(seq 1 "$cycles"); do
  start_program 0
  if xdotool search --name '^Error$' >/dev/null 2>&1; then
    /usr/bin/import -window root "$artefacts/error-$cycle.png"
    echo "cycle $cycle: the program started with an error box" >&2
    exit 1
  fi

  # Hours 9 to 14 are in view; each cycle takes the next one.
  hour=$((9 + cycle % 6))
  key="05122009$(printf %02d "$hour")"
  previous=$(stored "$key")
  new="${previous}-$cycle"
  point_at $((X + 180)) $((Y + 352 + 27 * (hour - 9)))
  xdotool click 1
  xdotool key End
  xdotool type --delay 5 -- "-$cycle"
  # The kill is timed from the moment the key is sent: 0 to 40 ms later,
  # which falls before the key arrives, during the save, or after it.
  delay=$((RANDOM % 41))
  (sleep "0.0$(printf %02d "$delay")"; kill -9 "$APP_PID" 2>/dev/null) &
  killer=$!
  xdotool key Down
  wait "$killer"
  wait "$APP_PID" 2>/dev/null || true
  APP_PID=""

  integrity=$(sqlite3 "$task" "PRAGMA integrity_check")
  now=$(stored "$key")
  doubled=$(sqlite3 "$task" "SELECT count(*) FROM (SELECT TaskID FROM TaskTable GROUP BY TaskID HAVING count(*) > 1)")
  if [ "$integrity" != "ok" ] || [ "$doubled" != "0" ]; then
    echo "cycle $cycle: integrity '$integrity', hours with two rows: $doubled" >&2
    cp "$task" "$artefacts/damaged.dll"
    exit 1
  fi
  if [ "$now" = "$new" ]; then
    kept_new=$((kept_new + 1))
  elif [ "$now" = "$previous" ]; then
    kept_previous=$((kept_previous + 1))
  else
    echo "cycle $cycle: $key holds '$now', neither '$previous' nor '$new'" >&2
    cp "$task" "$artefacts/damaged.dll"
    exit 1
  fi
done
elapsed=$((($(date +%s%N) - started) / 1000000000))
echo "$cycles cycles in $elapsed s: new text kept $kept_new, previous text kept $kept_previous, failures 0"
# The kills must land on both sides of the save for the test to mean anything.
if [ "$cycles" -ge 10 ] && [ "$kept_new" -eq 0 ]; then
  echo "no cycle saved its note before the kill: the typing never arrived?" >&2
  exit 1
fi
rm -rf "$work"
