# Shared by the real-window tests: starts an Xvfb of its own on a free display
# (so tests can run side by side) and stops it when the test ends; copies the
# program and its files into a temporary folder; moves the pointer.
# Usage: source this file, then `start_xvfb`; DISPLAY is set afterwards.

# Copies the program's folder; sets `work` (the copy) and `app` (the program).
copy_program() {
  work=$(mktemp -d)
  cp -r "$(dirname "$1")"/. "$work/"
  app="$work/$(basename "$1")"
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

start_xvfb() {
  local fdfile
  fdfile=$(mktemp)
  exec {displayfd}<>"$fdfile"
  Xvfb -displayfd "$displayfd" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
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

# Clicks the frame's close button (the right end of the caption of the window
# at X, Y, WIDTH from xdotool) and checks that the program ends cleanly.
close_program() {
  point_at $((X + WIDTH - 13)) $((Y + 12))
  xdotool click 1
  for _ in $(seq 1 50); do
    kill -0 "$APP_PID" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$APP_PID" 2>/dev/null; then
    echo "the program did not end when its close button was clicked" >&2
    exit 1
  fi
  local status=0
  wait "$APP_PID" || status=$?
  APP_PID=""
  echo "closed with status $status"
  [ "$status" -eq 0 ] || { echo "the program ended with status $status" >&2; exit 1; }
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
