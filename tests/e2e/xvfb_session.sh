# Shared by the real-window tests: starts an Xvfb of its own on a free display
# (so tests can run side by side) and stops it when the test ends; copies the
# program and its files into a temporary folder; starts the program and
# finds its window; moves the pointer.
# Usage: source this file, then `begin_e2e "$@"` (or the steps it takes).

title="Zelto Indonesian Calendar"

# A failing command ends a test under `set -e` without a word; name it,
# inside functions too.
set -o errtrace
trap 'echo "failed at line $LINENO: $BASH_COMMAND" >&2' ERR

# What every test does first: takes PROGRAM and ARTEFACT_FOLDER from its
# arguments (setting `program` and `artefacts`), copies the program, fixes
# the date it believes is today, and starts an X server of its own.
begin_e2e() {
  program=$1
  artefacts=$2
  mkdir -p "$artefacts"
  copy_program "$program"
  export ZELTOTASK_TODAY=2009-12-05
  start_xvfb
}

# Copies the program's folder; sets `work` (the copy) and `app` (the program).
copy_program() {
  work=$(mktemp -d)
  cp -r "$(dirname "$1")"/. "$work/"
  app="$work/$(basename "$1")"
}

# A task file of the copy's own, made like the shipped one; sets `task`.
fresh_task_file() {
  task="$work/ZeltoTask.dll"
  rm -f "$task" "$task"-* "$task".lock
  sqlite3 "$task" < "$(dirname "${BASH_SOURCE[0]}")/../../data/task.sql"
}

# The note stored under a task key.
stored() {
  sqlite3 "$task" "SELECT TaskDescription FROM TaskTable WHERE TaskID = '$1'"
}

# Starts the copied program and waits for its main window; sets APP_PID,
# `window` and its geometry (X, Y, WIDTH, HEIGHT). A window of a copy that
# was just killed may linger a moment on the server: it is waited out first.
# The optional argument is how long the window is given to settle.
start_program() {
  while xdotool search --onlyvisible --name "$title" >/dev/null 2>&1; do sleep 0.02; done
  "$app" &
  APP_PID=$!
  xdotool search --sync --onlyvisible --name "$title" >/dev/null
  window=$(xdotool search --onlyvisible --name "$title" | head -n1)
  sleep "${1:-0.3}"
  eval "$(xdotool getwindowgeometry --shell "$window")"
}

# The pointer, moved the way SDL notices under Xvfb: an absolute move, then
# one pixel of relative motion there and back.
point_at() {
  xdotool mousemove "$1" "$2"
  xdotool mousemove_relative 1 0
  sleep 0.05
  xdotool mousemove_relative -- -1 0
  sleep 0.1
}

# Drags the window at X, Y by its caption DX px right and DY px down, in
# two pointer moves, and lets it settle.
drag_caption() {
  local dx=$1 dy=$2
  point_at $((X + 60)) $((Y + 10))
  xdotool mousedown 1
  sleep 0.1
  point_at $((X + 60 + dx / 2)) $((Y + 10 + dy / 2))
  point_at $((X + 60 + dx)) $((Y + 10 + dy))
  xdotool mouseup 1
  sleep 0.3
}

start_xvfb() {
  local fdfile
  fdfile=$(mktemp)
  exec {displayfd}<>"$fdfile"
  # -noreset: by default the server resets when its last client goes (a
  # test that kills the program), and refuses connections while it does.
  Xvfb -displayfd "$displayfd" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  XVFB_PID=$!
  local display=""
  for _ in $(seq 1 100); do
    display=$(head -n1 "$fdfile" 2>/dev/null | tr -d '[:space:]')
    [ -n "$display" ] && break
    sleep 0.05
  done
  exec {displayfd}>&-
  rm -f "$fdfile"
  if [ -z "$display" ]; then
    echo "could not start Xvfb" >&2
    return 1
  fi
  export DISPLAY=":$display"
  trap stop_xvfb EXIT
}

# Waits up to 5 s for the program PID to end after WHAT was done, and
# checks that it ended with status 0.
expect_clean_end() {
  local pid=$1 what=$2
  for _ in $(seq 1 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    echo "the program did not end after $what" >&2
    exit 1
  fi
  local status=0
  wait "$pid" || status=$?
  echo "ended after $what with status $status"
  [ "$status" -eq 0 ] || { echo "the program ended with status $status" >&2; exit 1; }
}

# Clicks the frame's close button (the right end of the caption of the window
# at X, Y, WIDTH from xdotool) and checks that the program ends cleanly.
close_program() {
  point_at $((X + WIDTH - 13)) $((Y + 12))
  xdotool click 1
  expect_clean_end "$APP_PID" "a click on its close button"
  APP_PID=""
}

# Ends a process: politely first, then for sure.
end_process() {
  local pid=$1
  kill "$pid" 2>/dev/null || return 0
  for _ in $(seq 1 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

stop_xvfb() {
  [ -n "${APP_PID:-}" ] && end_process "$APP_PID"
  [ -n "${XVFB_PID:-}" ] && end_process "$XVFB_PID"
  return 0
}
