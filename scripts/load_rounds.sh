#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The tests that start a real desktop (ctest label "display": Orca, the exit
# checks under valgrind and gdb, openbox, weston, mutter), repeated under
# the two kinds of load that CI puts on them:
#   stress   N rounds while stress-ng keeps two processors busy;
#   beside   N rounds while a second copy of the same tests runs beside
#            them, each copy in its own mount namespace with a private /tmp,
#            as two clean roots share a machine: their own /tmp/.X11-unix,
#            but the abstract sockets, the process table and the processors
#            in common.
#   scripts/load_rounds.sh [--rounds N] [--only stress|beside] [--build DIR]
#                          [--label LABEL] [--out DIR] [--windows]
# Defaults: 3 rounds of each, build/release (built first with
# `cmake --build --preset release --target tavrel`), label display, logs in
# a new folder under /var/tmp (printed). --windows takes the Windows tests
# instead: the tests labelled wine in build/windows (built first with the
# windows preset), the program's window and the installer under Wine. Prints one line per round and test,
# then a summary line; exits 0 only when every run passed. Runs as root (or
# in a user namespace where unprivileged ones are allowed), needs stress-ng
# and unshare (scripts/setup.sh test installs them).
set -uo pipefail
cd "$(dirname "$0")/.." || exit 2
src=$PWD

rounds=3
only=""
build="$src/build/release"
label=display
out=""
while [ $# -gt 0 ]; do
  case "$1" in
  --rounds) rounds="$2"; shift 2 ;;
  --only) only="$2"; shift 2 ;;
  --build) build="$(realpath "$2")"; shift 2 ;;
  --label) label="$2"; shift 2 ;;
  --out) out="$2"; shift 2 ;;
  --windows) build="$src/build/windows"; label=wine; shift ;;
  *)
    echo "usage: scripts/load_rounds.sh [--rounds N] [--only stress|beside] [--build DIR] [--label LABEL] [--out DIR] [--windows]" >&2
    exit 2
    ;;
  esac
done
case "$only" in "" | stress | beside) ;; *) echo "load rounds: --only takes stress or beside" >&2; exit 2 ;; esac
[[ "$rounds" =~ ^[1-9][0-9]*$ ]] || { echo "load rounds: --rounds takes a positive number" >&2; exit 2; }
for tool in stress-ng:stress-ng unshare:util-linux ctest:cmake; do
  command -v "${tool%%:*}" >/dev/null ||
    { echo "load rounds: ${tool%%:*} is missing (Debian package ${tool#*:}; scripts/setup.sh test)" >&2; exit 2; }
done
case "$build/" in
/tmp/*) echo "load rounds: the build tree must not be under /tmp, which each copy replaces with its own" >&2; exit 2 ;;
esac
# A private mount namespace needs root, or else a user namespace of our own.
if [ "$(id -u)" -eq 0 ]; then
  private=(unshare --mount --propagation private)
else
  private=(unshare --user --map-root-user --mount --propagation private)
fi
# In a chroot whose root is no mount point of its own, unshare cannot make
# the new namespace's mounts private ("cannot change root filesystem
# propagation"): bind the root onto itself before entering it.
if ! refused=$("${private[@]}" true 2>&1); then
  echo "load rounds: cannot make a mount namespace: ${refused:-refused} (run as root;" \
    "in a chroot, bind its root onto itself first)" >&2
  exit 2
fi

if [ "$build" = "$src/build/release" ]; then
  { cmake --preset release >/dev/null && cmake --build --preset release --target tavrel >/dev/null; } ||
    { echo "load rounds: the release build failed" >&2; exit 1; }
elif [ "$build" = "$src/build/windows" ]; then
  { cmake --preset windows >/dev/null && cmake --build --preset windows >/dev/null; } ||
    { echo "load rounds: the Windows build failed" >&2; exit 1; }
fi
tests=$(ctest --test-dir "$build" -N -L "^${label}\$" | sed -n 's/^ *Test *#[0-9]*: //p')
[ -n "$tests" ] || { echo "load rounds: no test in $build carries the label $label" >&2; exit 2; }
[ -n "$out" ] || out=$(mktemp -d /var/tmp/tavrel-load-rounds.XXXXXX)
mkdir -p "$out"
echo "load rounds: $(echo "$tests" | wc -l) tests labelled $label, $rounds rounds per load; logs in $out"

# copy <log> [beside]: one run of the tests in a private mount namespace
# with its own /tmp (and, beside another copy, its own CTest records).
copy() {
  local log="$1" beside="${2:-}"
  BUILD="$build" LABEL="$label" BESIDE="$beside" "${private[@]}" bash -c '
    mount -t tmpfs tmpfs /tmp || exit 1
    if [ -n "$BESIDE" ]; then mount -t tmpfs tmpfs "$BUILD/Testing" || exit 1; fi
    # The other copy takes the tests in a new order each round, so that
    # each test meets a different one beside it, as in two roots that are
    # at different steps.
    exec ctest --test-dir "$BUILD" --output-on-failure -L "^${LABEL}\$" ${BESIDE:+--schedule-random}
  ' >"$log" 2>&1 </dev/null
}

# result_of <log> <test>: Passed, Failed, Timeout, … as CTest wrote it, or
# "missing" when the run never reached the test.
result_of() {
  local line
  line=$(grep -E "Test +#[0-9]+: $2 \.+" "$1" | tail -1)
  if [ -z "$line" ]; then
    echo missing
  elif [[ "$line" == *" Passed "* ]]; then
    echo passed
  else
    echo "$line" | sed -E 's/.*: [^ ]+ \.+ *//; s/ +[0-9.]+ sec.*//; s/\*//g; s/ +/_/g' | tr '[:upper:]' '[:lower:]'
  fi
}

# seconds_of <log> <test>: how long CTest says the test took.
seconds_of() {
  grep -E "Test +#[0-9]+: $2 \.+" "$1" | tail -1 | sed -nE 's/.* ([0-9.]+) sec.*/\1 s/p'
}

mkdir -p "$build/Testing"
runs=0
failed_runs=0
failures=()
report_round() { # report_round <load> <round> <log> [beside]
  local test result
  while read -r test; do
    result=$(result_of "$3" "$test")
    printf '%-7s round %d%s  %-40s %-8s %s\n' "$1" "$2" "${4:+ (other copy)}" "$test" "$result" \
      "$(seconds_of "$3" "$test")"
    [ -n "${4:-}" ] && continue # the other copy is load; its results are shown, not counted
    runs=$((runs + 1))
    if [ "$result" != passed ]; then
      failed_runs=$((failed_runs + 1))
      failures+=("$1/$2/$test")
    fi
  done <<<"$tests"
}

stress_pid=""
beside_pid=""
cleanup() {
  [ -n "$stress_pid" ] && kill "$stress_pid" 2>/dev/null
  [ -n "$beside_pid" ] && kill "$beside_pid" 2>/dev/null
}
trap cleanup EXIT

if [ "$only" != beside ]; then
  stress-ng --cpu 2 --timeout 0 --quiet >/dev/null 2>&1 &
  stress_pid=$!
  for round in $(seq "$rounds"); do
    copy "$out/stress-$round.log"
    report_round stress "$round" "$out/stress-$round.log"
  done
  kill "$stress_pid" 2>/dev/null
  wait "$stress_pid" 2>/dev/null
  stress_pid=""
fi

if [ "$only" != stress ]; then
  for round in $(seq "$rounds"); do
    copy "$out/beside-$round-other.log" beside &
    beside_pid=$!
    copy "$out/beside-$round.log"
    wait "$beside_pid"
    beside_pid=""
    report_round beside "$round" "$out/beside-$round.log"
    report_round beside "$round" "$out/beside-$round-other.log" other
  done
fi

if [ "$failed_runs" -eq 0 ]; then
  echo "load rounds: all $runs runs passed (logs in $out)"
  exit 0
fi
echo "load rounds: $failed_runs of $runs runs failed: ${failures[*]} (logs in $out)"
exit 1
