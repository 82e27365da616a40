# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the start-up benchmarks (scripts/bench_startup.sh for the Qt
# program, scripts/bench_startup_windows.sh under Wine): the order in which
# the program and its bare twin run, and the figures made of their lines.
# The caller defines measure <index> <result file>, which appends one line
# of columns for program <index> (0 the program, 1 the bare window), and
# sets names (the two result files' names in $work) and runs.

# median FILE COLUMN: the median of one whitespace-separated column.
median() {
  awk -v c="$2" '{print $c}' "$1" | sort -g | awk '
    {v[NR] = $1}
    END {
      if (NR == 0) { print "nan"; exit }
      if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2
    }'
}

# Two unmeasured pairs first (the system's caches warm alike), then $runs
# pairs whose order alternates, so that a busy machine slows each alike.
run_pairs() {
  local i j k
  for _ in 1 2; do
    for k in 0 1; do measure "$k" /dev/null; done
  done
  for ((i = 0; i < runs; i++)); do
    for k in 0 1; do
      j=$(((i + k) % 2))
      measure "$j" "$work/${names[j]}"
    done
  done
}

# paired COLUMN: the median of program / bare within each pair (line i of
# each result file is one pair).
paired() {
  paste -d ' ' <(awk -v c="$1" '{print $c}' "$work/${names[0]}") \
    <(awk -v c="$1" '{print $c}' "$work/${names[1]}") |
    awk '{print $1 / $2}' >"$work/ratios" && median "$work/ratios" 1
}
