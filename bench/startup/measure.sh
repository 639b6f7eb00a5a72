#!/usr/bin/env bash
# Start-up of ZeltoTask beside a bare SDL2 window, in the same run on an Xvfb
# of its own: the time from the spawn to the window's map, and the resident
# memory 2 s after it. Prints every run, then the medians and the ratios; also
# when the first drawing and the last one (the window complete) reached the
# screen, for the start-up breakdown.
# Too slow and too noisy for scripts/test: run it by hand on a quiet machine.
#
# Usage: bench/startup/measure.sh [BUILD_DIR] [RUNS]
#   BUILD_DIR  a build of this tree (default: build); it is configured if
#              needed and the program, its data and the two helpers are built
#   RUNS       runs of each program after one warm-up of each (default 21, at least 7)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(realpath -m "${1:-$root/build}")
runs=${2:-21}
if [ "$runs" -lt 7 ]; then
  echo "at least 7 runs, please" >&2
  exit 2
fi

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --target ZeltoTask databases bench_bare_window startup_probe -j "$(nproc)" >/dev/null

probe=$build/bench/startup/startup_probe
bare=$build/bench/startup/bench_bare_window

# The program runs from a copy with its files beside it, as installed: the
# build tree's task file is never touched. Other programs in bin/ stay behind.
work=$(mktemp -d)
for f in "$build"/bin/*; do
  name=$(basename "$f")
  if [ -f "$f" ] && [ -x "$f" ] && [ "$name" != ZeltoTask ]; then continue; fi
  cp -r "$f" "$work/"
done
cp "$bare" "$work/"

source "$root/tests/e2e/xvfb_session.sh"
cleanup() {
  stop_xvfb
  rm -rf "$work"
}
start_xvfb
trap cleanup EXIT
export ZELTOTASK_TODAY=2009-12-05
cd "$work"

title="Zelto Indonesian Calendar"
# One run of one program; appends "map_us rss_kb" to its results file.
run_one() {
  local which=$1 line
  if [ "$which" = zelto ]; then
    line=$("$probe" --title "$title" "$work/ZeltoTask")
  else
    line=$("$probe" --title "Zelto bare window" "$work/bench_bare_window")
  fi
  printf '  %-6s %s\n' "$which" "$line"
  # Fields: map_us frame_us drawn_us rss_kb hwm_kb anon_kb file_kb
  echo "$line" | tr ' ' '\n' | cut -d= -f2 | paste -sd' ' >>"$work/$which.txt"
}

echo "machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo "warm-up"
run_one bare
run_one zelto
: >"$work/bare.txt"
: >"$work/zelto.txt"

echo "$runs runs of each, alternating (the first of each pair alternates too)"
for i in $(seq 1 "$runs"); do
  if [ $((i % 2)) -eq 1 ]; then
    run_one bare
    run_one zelto
  else
    run_one zelto
    run_one bare
  fi
done

# median FILE COLUMN
median() {
  cut -d' ' -f"$2" "$1" | sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
spread() {
  cut -d' ' -f"$2" "$1" | sort -n | awk 'NR == 1 { lo = $1 } { hi = $1 } END { printf "%s..%s", lo, hi }'
}

# The median of the ratios within each pair: both runs of a pair meet the
# same moment of the machine, which steadies the figure on a noisy host.
pair_ratio() {
  paste -d' ' <(cut -d' ' -f"$1" "$work/zelto.txt") <(cut -d' ' -f"$1" "$work/bare.txt") |
    awk '{ printf "%.4f\n", $1 / $2 }' | sort -n |
    awk '{ v[NR] = $1 } END { if (NR % 2) printf "%.2f", v[(NR + 1) / 2]; else printf "%.2f", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

bare_us=$(median "$work/bare.txt" 1)
zelto_us=$(median "$work/zelto.txt" 1)
bare_kb=$(median "$work/bare.txt" 4)
zelto_kb=$(median "$work/zelto.txt" 4)
echo "load average afterwards: $(cut -d' ' -f1-3 /proc/loadavg)"
echo
printf '%-22s %12s %12s %8s\n' "median of $runs" "bare SDL2" "ZeltoTask" "ratio"
printf '%-22s %12s %12s %8s\n' "time to map (us)" "$bare_us" "$zelto_us" "$(awk -v a="$zelto_us" -v b="$bare_us" 'BEGIN { printf "%.2f", a / b }')"
printf '%-22s %12s %12s %8s\n' "VmRSS after 2 s (kB)" "$bare_kb" "$zelto_kb" "$(awk -v a="$zelto_kb" -v b="$bare_kb" 'BEGIN { printf "%.2f", a / b }')"
printf '%-22s %12s %12s\n' "  of it anonymous" "$(median "$work/bare.txt" 6)" "$(median "$work/zelto.txt" 6)"
printf '%-22s %12s %12s\n' "  of it file-backed" "$(median "$work/bare.txt" 7)" "$(median "$work/zelto.txt" 7)"
printf '%-22s %12s %12s\n' "first drawing (us)" "$(median "$work/bare.txt" 2)" "$(median "$work/zelto.txt" 2)"
printf '%-22s %12s %12s\n' "last drawing (us)" "$(median "$work/bare.txt" 3)" "$(median "$work/zelto.txt" 3)"
printf '%-22s %12s %12s\n' "time range (us)" "$(spread "$work/bare.txt" 1)" "$(spread "$work/zelto.txt" 1)"
printf '%-22s %12s %12s %8s\n' "median of pair ratios" "" "" ""
printf '%-22s %12s %12s %8s\n' "  time to map" "" "" "$(pair_ratio 1)"
printf '%-22s %12s %12s %8s\n' "  VmRSS after 2 s" "" "" "$(pair_ratio 4)"
echo "targets: time ratio <= 1.3, memory ratio <= 1.5"
