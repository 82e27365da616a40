#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the optimised release build and runs each benchmark program listed
# below in turn, printing its figures. These are figures, not a test: nothing
# fails when a goal is missed.
#   scripts/bench.sh [Google Benchmark options, given to every program]
# e.g. scripts/bench.sh --benchmark_repetitions=5
set -euo pipefail

# Benchmark programs, relative to the build directory. Add new ones here.
benchmarks=(
  bench/bench_eval # colour-code evaluation and number texts (ratios to printf at the end)
)

cd "$(dirname "$0")/.."
build=build/release

cmake --preset release -DTAVREL_BENCHMARKS=ON >/dev/null
cmake --build --preset release

for program in "${benchmarks[@]}"; do
  if [ ! -x "$build/$program" ]; then
    echo "bench: $build/$program was not built" >&2
    exit 1
  fi
  echo
  echo "== $program"
  "$build/$program" "$@"
done

# Start-up against a bare Qt window, and band press and colour choice latencies, in a private X server.
bash scripts/bench_startup.sh "$PWD/$build" && bash scripts/bench_interaction.sh "$PWD/$build"
