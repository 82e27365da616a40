#!/usr/bin/env bash
# Start-up of the calculator against the floor: a bare Qt Widgets program with
# a window of the same size, caption and kinds of controls (bench/bare_window.cpp),
# and the same bare window carrying our window icon, which the window manager
# and the X server take their time over before they map a window.
# All run in a private Xvfb with openbox, interleaved in a rotating order so
# that a busy machine slows each alike. Each run is timed from exec, as the X
# server sees it, by bench/wait_mapped.cpp:
#   mapped   the window is viewable, frame included (MapNotify)
#   painted  its first frame has been drawn into it (DAMAGE)
#   peak RSS VmHWM after half a second on screen, just before it is closed
#   CPU time the program's threads used until mapped and painted, which other
#            work on the machine disturbs far less than wall times
# Prints medians and the ratios ours / bare. These are figures, not a test:
# nothing fails when a goal is missed.
#   scripts/bench_startup.sh [build dir]      (default build/release)
#   BENCH_RUNS=15 runs of each, after 2 unmeasured runs of each that fill the
#   disk and font caches.
set -euo pipefail
source "$(dirname "$0")/bench_x11_session.sh"

runs=${BENCH_RUNS:-15}
names=(ours bare icon)
programs=("$build/app/tavrel" "$bench_dir/bench_bare_window" "$bench_dir/bench_bare_window_icon")
probe=$bench_dir/bench_wait_mapped
title=Tavrelv1.2 # the bare windows have the same caption

measure() { # measure <index> <result file or /dev/null>
  "$probe" "$title" "${programs[$1]}" >>"$2" 2>>"$work/programs.log" || {
    cat "$work/programs.log" >&2
    echo "bench: measuring ${programs[$1]} failed" >&2
    exit 1
  }
}

for _ in 1 2; do
  for k in 0 1 2; do measure "$k" /dev/null; done
done
for ((i = 0; i < runs; i++)); do
  for k in 0 1 2; do
    j=$(((i + k) % 3))
    measure "$j" "$work/${names[j]}"
  done
done

# Columns of a probe line: mapped 2, painted 4, hwm 6, maxrss 8, exit 10,
# resizes 12, cpu-mapped 14, cpu-painted 16.
lowest() { awk -v c="$2" '{print $c}' "$1" | sort -g | head -n 1; }
line() { # line <label> <unit> <scale> <ours> <bare> <bare with icon>
  awk -v l="$1" -v u="$2" -v s="$3" -v a="$4" -v b="$5" -v c="$6" 'BEGIN {
    printf "%-30s tavrel %6.1f %s, bare %6.1f %s, ratio %.2f; bare with our icon %6.1f %s, ratio %.2f\n",
      l ":", a / s, u, b / s, u, a / b, c / s, u, a / c }'
}
report() { # report <label> <column> <unit> <scale>
  line "$1" "$3" "$4" "$(median "$work/ours" "$2")" "$(median "$work/bare" "$2")" \
    "$(median "$work/icon" "$2")"
}
echo "start-up, $runs interleaved runs each (display $DISPLAY, openbox); medians unless noted:"
report "start-up to mapped" 2 ms 1
report "start-up to first paint" 4 ms 1
report "peak RSS (VmHWM)" 6 MiB 1024
# Other work on the machine only ever adds to wall times: the best run and
# the CPU time the program itself used show the cost with less of that noise.
line "  best run to mapped" ms 1 "$(lowest "$work/ours" 2)" "$(lowest "$work/bare" 2)" \
  "$(lowest "$work/icon" 2)"
report "  CPU time until mapped" 14 ms 1
report "  CPU time until first paint" 16 ms 1
report "close to exit" 10 ms 1
resized=$(awk '$12 > 0' "$work/ours" | wc -l)
[ "$resized" -eq 0 ] || echo "note: the window changed size after it was mapped in $resized of $runs runs"
