#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# How quickly the calculator answers its main action, seen from outside in a
# private Xvfb with openbox (bench/interaction_probe.cpp, synthetic mouse input
# through XTest). Once the window has been up for 1.5 s, each repetition:
#   presses band 2 and times the colour pop-up until it is viewable (MapNotify)
#     and until its first frame is drawn (DAMAGE);
#   clicks a colour item (yellow and red in turn, so the text always changes)
#     and times until the result box shows the new value: the first moment,
#     after a DAMAGE report on the box, from which its pixels stay equal to the
#     final image (see the probe for why that is the honest proxy for "painted").
# Prints medians and the slowest repetition. The first repetition, the first
# pop-up of the program's life, is in the medians and also shown on its own.
# Figures, not a test: nothing fails when the 16 ms goal is missed.
#   scripts/bench_interaction.sh [build dir]   (default build/release)
#   BENCH_REPS=20 repetitions.
set -euo pipefail
source "$(dirname "$0")/bench_x11_session.sh"

reps=${BENCH_REPS:-20}
out=$work/interaction
"$bench_dir/bench_interaction_probe" --reps "$reps" Tavrelv1.2 "$build/app/tavrel" \
  >"$out" 2>"$work/probe.log" || {
  cat "$out" "$work/probe.log" >&2
  echo "bench: the interaction probe failed" >&2
  exit 1
}

# Columns of a probe line: popup-mapped 4, popup-painted 6, popup-closed 8, result 10.
report() { # report <label> <column>
  local m
  m=$(median "$out" "$2")
  awk -v l="$1" -v c="$2" -v m="$m" '
    NR == 1 {first = $c} {if ($c > max) max = $c}
    END {printf "%-34s median %6.2f ms, slowest %6.2f ms, first %6.2f ms (goal 16 ms)\n", l ":", m, max, first}' "$out"
}
echo "interaction, $reps repetitions (display $DISPLAY, openbox):"
report "band press to pop-up mapped" 4
report "band press to pop-up painted" 6
report "colour click to new result painted" 10
