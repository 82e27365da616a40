#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up of the calculator against the floor: the bare Qt Widgets window a
# user could have instead, with the same size, caption, kinds of controls and
# Chinese labels, but no credits text and no window icon (bench/bare_window.cpp).
# Both run in a private Xvfb with openbox, in pairs whose order alternates, so
# that a busy machine slows each alike. Each run is timed from exec, as the X
# server sees it, by bench/wait_mapped.cpp:
#   mapped      the window is viewable, frame included (MapNotify)
#   painted     its first frame has been drawn into it (DAMAGE)
#   first paint painted minus mapped: how long the window stands empty
#   peak RSS    VmHWM one second after exec
#   CPU time    the program's threads until mapped and painted, which other
#               work on the machine disturbs far less than wall times
# Prints medians, the ratios ours / bare of the medians and the median of the
# ratios within each pair. These are figures, not a test: nothing fails when
# a goal is missed.
#   scripts/bench_startup.sh [build dir]      (default build/release)
#   BENCH_RUNS=20 pairs, after 2 unmeasured pairs that fill the disk and font
#   caches.
set -euo pipefail
source "$(dirname "$0")/bench_x11_session.sh"

runs=${BENCH_RUNS:-20}
names=(ours bare)
programs=("$build/app/tavrel" "$bench_dir/bench_bare_window")
probe=$bench_dir/bench_wait_mapped
title=Tavrelv1.2 # the bare window has the same caption

measure() { # measure <index> <result file or /dev/null>
  "$probe" "$title" "${programs[$1]}" >>"$2" 2>>"$work/programs.log" || {
    cat "$work/programs.log" >&2
    echo "bench: measuring ${programs[$1]} failed" >&2
    exit 1
  }
}

run_pairs

# Columns of a probe line: mapped 2, painted 4, hwm 6, maxrss 8, exit 10,
# resizes 12, cpu-mapped 14, cpu-painted 16, first-complete 18. Column 19,
# added here, is the first-paint delay (painted - mapped).
for n in "${names[@]}"; do
  awk '{print $0, $4 - $2}' "$work/$n" >"$work/$n.x" && mv "$work/$n.x" "$work/$n"
done
line() { # line <label> <unit> <scale> <ours> <bare> <paired ratio>
  awk -v l="$1" -v u="$2" -v s="$3" -v a="$4" -v b="$5" -v p="$6" 'BEGIN {
    printf "%-30s tavrel %6.1f %s, bare %6.1f %s, ratio %.3f (paired %.3f)\n",
      l ":", a / s, u, b / s, u, a / b, p }'
}
report() { # report <label> <column> <unit> <scale>
  line "$1" "$3" "$4" "$(median "$work/ours" "$2")" "$(median "$work/bare" "$2")" "$(paired "$2")"
}
echo "start-up, $runs alternating pairs (display $DISPLAY, openbox); medians:"
report "start-up to mapped" 2 ms 1
report "start-up to first paint" 4 ms 1
report "first paint after mapped" 19 ms 1
report "peak RSS at 1 s (VmHWM)" 6 MiB 1024
report "  CPU time until mapped" 14 ms 1
report "  CPU time until first paint" 16 ms 1
report "close to exit" 10 ms 1
resized=$(awk '$12 > 0' "$work/ours" | wc -l)
[ "$resized" -eq 0 ] || echo "note: the window changed size after it was mapped in $resized of $runs runs"
complete=$(awk '$18 == 1' "$work/ours" | wc -l)
echo "first frame complete (equal to the settled window): $complete of $runs runs"
