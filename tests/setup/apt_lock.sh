#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/setup.sh while another program holds the package manager's lock,
# as unattended-upgrades does for minutes after boot: it says in one line
# that it waits, runs no apt-get while the lock is held, goes on once the
# lock is let go, and after its bound (TAVREL_APT_WAIT) exits 2 with one
# line naming the process that holds it. The locks are files of this test
# (TAVREL_DPKG_LOCKS), held with flock, as the flock tool takes them, and
# with fcntl, as dpkg and apt take theirs; apt and dpkg are stubbed
# (tests/setup/stub.sh), so the machine's own package manager is never
# touched or waited for.
#   apt_lock.sh <source dir>
set -uo pipefail
src=$(cd "$1" && pwd)
here=$src/tests/setup
work=$(mktemp -d)
holders=()
cleanup() {
  local pid
  for pid in "${holders[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
# shellcheck source=tests/checks.sh
source "$src/tests/checks.sh"

mkdir "$work/bin" "$work/state"
for name in apt-get apt-cache dpkg-query dpkg-checkbuilddeps id locale sudo; do
  ln -s "$here/stub.sh" "$work/bin/$name"
done
frontend=$work/lock-frontend
lists=$work/lists-lock
touch "$frontend" "$lists"
run="build-essential cmake ninja-build qt6-base-dev qt6-base-private-dev libgl-dev libxcb1-dev qt6-qpa-plugins fonts-noto-cjk"
installing="setup (run, Debian GNU/Linux 12 (bookworm)): installing $run"

# set_up <seconds to wait>: `scripts/setup.sh run` on a new Debian 12
# machine; sets `status`, `said` (stdout and stderr) and `calls` (apt-get's
# calls and what the lock holders wrote, "; " between them).
set_up() {
  cp "$here/apt/debian-12" "$work/state/apt"
  : >"$work/state/installed"
  said=$(STUB_STATE=$work/state TAVREL_OS_RELEASE=$here/os-release/debian-12 \
    TAVREL_DPKG_LOCKS="$frontend $lists" TAVREL_APT_WAIT=$1 PATH="$work/bin:$PATH" \
    bash "$src/scripts/setup.sh" run 2>&1)
  status=$?
  calls=$(sed 's/ -y -qq --no-install-recommends//' "$work/state/calls" | paste -sd ';' | sed 's/;/; /g')
}

# hold <flock|fcntl> <file> <command>: a process that locks the file and
# runs the command while holding it; sets `holder` to its pid once the lock
# shows in /proc/locks (within 10 s). Its output goes nowhere: a command
# left running must not keep the test's output open.
hold() {
  case "$1" in
  # (-o: the command does not inherit the lock, which goes with flock.)
  flock) flock -o "$2" sh -c "$3" >/dev/null 2>&1 & ;;
  fcntl)
    python3 -c 'import fcntl, subprocess, sys
with open(sys.argv[1], "w") as f:
    fcntl.lockf(f, fcntl.LOCK_EX)
    subprocess.run(["sh", "-c", sys.argv[2]])' "$2" "$3" >/dev/null 2>&1 &
    ;;
  esac
  holder=$!
  holders+=("$holder")
  for _ in $(seq 200); do
    grep -q "^[0-9]*: [A-Z]* *ADVISORY *WRITE $holder " /proc/locks && return 0
    sleep 0.05
  done
  echo "FAIL!  : the $1 lock on $2 never showed in /proc/locks"
  failures=$((failures + 1))
}
waits() { echo "setup: waiting for the package manager, which another program is using: process $1 ($2) holds $3 (up to $4 s)"; }
busy() { echo "setup: the package manager is still busy after $4 s: process $1 ($2) holds $3; run the set-up again once it has finished"; }
# held_throughout <kind> <lock file> <holder's name>: a lock held longer
# than the set-up waits makes it give up, naming the holder, and run no apt-get.
held_throughout() {
  : >"$work/state/calls"
  hold "$1" "$2" "sleep 60"
  set_up 3
  check "$1 lock held throughout: exit status" 2 "$status"
  check "$1 lock held throughout: says" "$(waits "$holder" "$3" "$2" 3)"$'\n'"$(busy "$holder" "$3" "$2" 3)" "$said"
  check "$1 lock held throughout: apt-get's calls" "" "$calls"
  kill "$holder" 2>/dev/null
}

: >"$work/state/calls"
set_up 3
check "no lock held: exit status" 0 "$status"
check "no lock held: says" "$installing" "$said"
check "no lock held: apt-get's calls" "apt-get update -qq; apt-get install $run" "$calls"

held_throughout flock "$frontend" flock

if command -v python3 >/dev/null; then
  held_throughout fcntl "$lists" python3
else
  echo "SKIP   : fcntl lock held throughout: python3 is missing"
fi

# Let go while the set-up waits: the holder writes "released" into the
# calls just before it lets go, so apt-get's calls must come after it.
: >"$work/state/calls"
hold flock "$frontend" "sleep 3; echo released >>'$work/state/calls'"
set_up 60
check "lock let go after 3 s: exit status" 0 "$status"
check "lock let go after 3 s: says" "$(waits "$holder" flock "$frontend" 60)"$'\n'"$installing" "$said"
check "lock let go after 3 s: apt-get's calls" "released; apt-get update -qq; apt-get install $run" "$calls"

echo "Totals: ${passes} passed, ${failures} failed"
[ "$failures" -eq 0 ]
