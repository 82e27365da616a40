#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets of fuzz/ with clang in build/fuzz and runs each
# one for a while on a copy of its saved corpus, so the runs never add files
# to the repository.
#   scripts/fuzz.sh [seconds]   seconds per fuzzer, 60 when not given
# Prints each fuzzer's speed and coverage, and exits non-zero when a fuzzer
# crashes or one of its checks fails; the input that did it is kept in
# build/fuzz/findings/ and the fuzzer's log is printed.
# Needs clang and its libFuzzer runtime (scripts/setup.sh installs them).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: scripts/fuzz.sh [seconds per fuzzer]" >&2
  exit 2
fi

# clang and its libFuzzer runtime, which is a package of its own.
if ! command -v clang++ >/dev/null 2>&1 ||
  ! ls "$(clang++ -print-runtime-dir)"/libclang_rt.fuzzer*.a >/dev/null 2>&1; then
  bash scripts/setup.sh fuzz
fi

fuzzers=(fuzz_evaluate_bands fuzz_number_text)
# Input lengths: each fuzzer reads a fixed record and ignores any bytes past it.
declare -A max_len=([fuzz_evaluate_bands]=25 [fuzz_number_text]=16)
build=build/fuzz

# A tree configured with another compiler cannot be switched to clang.
if [ -f "$build/CMakeCache.txt" ] && ! grep -q '^CMAKE_CXX_COMPILER:.*clang++' "$build/CMakeCache.txt"; then
  rm -rf "$build"
fi
if [ ! -f "$build/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVREL_FUZZERS=ON \
    -DBUILD_TESTING=OFF -DTAVREL_BENCHMARKS=OFF >/dev/null
fi
cmake --build "$build" --target "${fuzzers[@]}"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
findings="$build/findings"

export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

status=0
for name in "${fuzzers[@]}"; do
  corpus_name="${name#fuzz_}"
  mkdir -p "$work/$name/corpus" "$work/$name/artifacts"
  cp -R "fuzz/corpus/$corpus_name/." "$work/$name/corpus/"
  log="$work/$name/log"
  echo "=== $name: ${seconds}s on $(find "$work/$name/corpus" -type f | wc -l) seed inputs"
  rc=0
  "$build/fuzz/$name" -max_total_time="$seconds" -max_len="${max_len[$name]}" -timeout=10 \
    -print_final_stats=1 \
    -artifact_prefix="$work/$name/artifacts/" "$work/$name/corpus" </dev/null >"$log" 2>&1 || rc=$?

  # The last status line carries the coverage (cov: edges, ft: features).
  status_line="$(grep -E '^#[0-9]+' "$log" | tail -n 1 || true)"
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")"
  speed="$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")"
  echo "$name: ${runs:-?} runs, ${speed:-?} exec/s"
  echo "$name: ${status_line:-no status line}"

  artifacts=("$work/$name/artifacts"/*)
  if [ "$rc" -ne 0 ] || [ -e "${artifacts[0]}" ]; then
    status=1
    echo "$name: FAILED (exit code $rc)"
    mkdir -p "$findings"
    for a in "${artifacts[@]}"; do
      [ -e "$a" ] || continue
      cp "$a" "$findings/$name-$(basename "$a")"
      echo "$name: input kept as $findings/$name-$(basename "$a")"
      echo "$name: reproduce with $build/fuzz/$name $findings/$name-$(basename "$a")"
    done
    echo "--- last lines of the $name log"
    tail -n 40 "$log"
    echo "---"
  else
    echo "$name: passed"
  fi
done

exit "$status"
