#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Proves the set-up where a new user starts: a minimal Debian root made with
# mmdebstrap (minbase, with git, make, ca-certificates, sudo and locales),
# this checkout's HEAD commit cloned into it, and inside it, as root:
#   1. scripts/build_debian_package.sh: only the Build-Depends installed, the
#      source and binary packages built twice and compared, lintian, the
#      .deb installed with apt and started;
#   2. the README's `make test`, which installs the rest of what the tests
#      need;
#   3. with --make-run, in a second root fresh from the same packages and
#      beside the first: the README's `make run`, its window on an X server
#      of this machine's that is shared with the root, and Esc, which must
#      end `make run` with status 0.
#   scripts/clean_root.sh <12|13|testing> [--make-run] [--keep]
# 12 is Debian 12 (bookworm), 13 Debian 13 (trixie), testing Debian testing
# (forky; `forky` names it too). The packages come from the Debian archive
# that this machine's own apt sources name. Each root
# runs in a private mount namespace with /proc, /sys, /dev and tmpfs on
# /tmp, /run and /dev/shm; --keep leaves the roots in place (their folders
# are printed). Needs root, mmdebstrap and unshare; --make-run also Xvfb,
# openbox and xdotool (scripts/setup.sh roots installs them).
set -uo pipefail
cd "$(dirname "$0")/.."
src=$PWD

release="${1:-}"
shift || true
make_run=0
keep=0
for arg in "$@"; do
  case "$arg" in
  --make-run) make_run=1 ;;
  --keep) keep=1 ;;
  *) release="" ;;
  esac
done
# apt_options: apt settings (apt.conf syntax) that a release's archive
# needs, both while mmdebstrap makes the root and for the root's own apt-get
# (scripts/setup.sh in it): mmdebstrap's --aptopt writes each into the
# root's /etc/apt/apt.conf.d/99mmdebstrap, which stays there. Testing's
# Release files are valid for a week only (Valid-Until); from an archive
# copy that lags behind, apt refuses the whole suite as expired although
# its signature is good.
apt_options=()
case "$release" in
12) suite=bookworm ;;
13) suite=trixie ;;
testing | forky)
  release=testing suite=forky
  apt_options=('Acquire::Check-Valid-Until "false"')
  ;;
*)
  echo "usage: scripts/clean_root.sh <12|13|testing> [--make-run] [--keep]" >&2
  exit 2
  ;;
esac
[ "$(id -u)" -eq 0 ] || { echo "clean root: makes and enters a root, so it runs as root" >&2; exit 2; }
for tool in mmdebstrap:mmdebstrap unshare:util-linux git:git; do
  command -v "${tool%%:*}" >/dev/null ||
    { echo "clean root: ${tool%%:*} is missing (Debian package ${tool#*:}; scripts/setup.sh roots)" >&2; exit 2; }
done
commit=$(git rev-parse HEAD)

# The archive this machine installs from: the first Debian archive its apt
# sources name (deb822 .sources files or one-line lists), and the security
# archive beside it when there is one.
apt_uris() {
  {
    cat /etc/apt/sources.list.d/*.sources 2>/dev/null | awk '
      /^Types:/ { deb = ($0 ~ /(^|[ \t])deb([ \t]|$)/) }
      /^URIs:/ && deb { for (i = 2; i <= NF; i++) print $i }
      /^$/ { deb = 0 }'
    cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
      awk '$1 == "deb" { for (i = 2; i <= NF; i++) if ($i !~ /^\[/ && $i !~ /\]$/) { print $i; break } }'
  } | sed 's:/*$::'
}
archive=$(apt_uris | grep -E '/debian$' | head -1)
security=$(apt_uris | grep -E '/debian-security$' | head -1)
[ -n "$archive" ] || { echo "clean root: this machine's apt sources name no Debian archive (…/debian)" >&2; exit 2; }
sources=("deb $archive $suite main" "deb $archive $suite-updates main")
[ -n "$security" ] && sources+=("deb $security $suite-security main")

work=$(mktemp -d /var/tmp/tavrel-clean-root.XXXXXX)
cleanup() {
  # The make run check, with its X server, if this ends while it runs.
  if [ -n "${make_run_pid:-}" ] && kill "$make_run_pid" 2>/dev/null; then
    wait "$make_run_pid" 2>/dev/null
  fi
  if [ "$keep" = 1 ]; then
    echo "clean root: kept $work"
  else
    rm -rf "$work"
  fi
}
trap cleanup EXIT

step_start=0
begin() {
  echo "=== [Debian $release] $*"
  step_start=$SECONDS
}
end() {
  echo "=== [Debian $release] ($((SECONDS - step_start)) s)"
}

begin "mmdebstrap --variant=minbase $suite from this machine's archive"
mmdebstrap --quiet --variant=minbase --include=git,make,ca-certificates,sudo,locales \
  "${apt_options[@]/#/--aptopt=}" "$suite" "$work/root.tar" "${sources[@]}" >"$work/mmdebstrap.log" 2>&1 ||
  { cat "$work/mmdebstrap.log"; echo "clean root: mmdebstrap failed" >&2; exit 1; }
end

# new_root <name>: a root unpacked from the packages above, with this
# commit cloned at /src.
new_root() {
  local root="$work/$1"
  mkdir "$root"
  tar -C "$root" -xf "$work/root.tar"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  git clone --quiet --no-local "$src" "$root/src"
  git -C "$root/src" checkout --quiet "$commit"
  echo "$root"
}

# in_root <root> <command...>: runs a command in the root, as root, with a
# clean environment and the given DISPLAY (empty: none).
in_root() {
  local root="$1"
  shift
  ROOT="$root" DISPLAY_IN_ROOT="${DISPLAY_IN_ROOT:-}" unshare --mount --propagation private bash -c '
    set -e
    mount -t proc proc "$ROOT/proc"
    mount --rbind /sys "$ROOT/sys"
    mount --make-rslave "$ROOT/sys"
    mount --rbind /dev "$ROOT/dev"
    mount --make-rslave "$ROOT/dev"
    mount -t tmpfs tmpfs "$ROOT/dev/shm"
    mount -t tmpfs tmpfs "$ROOT/tmp"
    mount -t tmpfs tmpfs "$ROOT/run"
    if [ -n "$DISPLAY_IN_ROOT" ]; then
      mkdir "$ROOT/tmp/.X11-unix"
      mount --bind /tmp/.X11-unix "$ROOT/tmp/.X11-unix"
    fi
    exec chroot "$ROOT" env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
      PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
      ${DISPLAY_IN_ROOT:+DISPLAY=$DISPLAY_IN_ROOT} "$@" </dev/null
  ' bash "$@"
}

# check_make_run: `make run` in a root of its own, fresh from the same
# packages, on an X server of this machine's shared with it; its window
# must map, and Esc must end it with status 0. Prints what it saw; fails
# when any of that failed.
check_make_run() {
  local root run_pid failed=0
  # shellcheck source=x11_session.sh
  source scripts/x11_session.sh
  trap stop_x11_session EXIT
  trap 'exit 143' TERM
  root=$(new_root run)
  start_x11_session 1024x768 || return 1
  DISPLAY_IN_ROOT="$DISPLAY" in_root "$root" bash -c 'cd /src && make run' >"$work/make-run.log" 2>&1 &
  run_pid=$!
  # make run installs and builds first: minutes before the window maps.
  wait_for_program_window "$run_pid" 1200 0.5
  if [ -z "$window" ]; then
    echo "FAIL!  : make run maps the window: no window (make run's output follows)"
    cat "$work/make-run.log"
    failed=1
  else
    echo "PASS   : make run maps the window ($(xwininfo -id "$window" | awk '/Width:/ {w=$NF} /Height:/ {h=$NF} END {print w "x" h}') client)"
    escape_until_ended "$run_pid" 12
    if [ "$escape_status" = 0 ]; then
      echo "PASS   : Esc ends make run with status 0"
    else
      echo "FAIL!  : Esc ends make run with status 0: got $escape_status"
      cat "$work/make-run.log"
      [ "$escape_status" = timeout ] && kill "$run_pid" 2>/dev/null
      failed=1
    fi
  fi
  return "$failed"
}

status=0
# The make run root shares nothing with the test root but the packages they
# are unpacked from, and most of its time goes to apt and to the compiler
# while the test root waits on its own apt and its tests' servers: it runs
# beside the test root from the start, and its report follows the test
# root's.
if [ "$make_run" = 1 ]; then
  (
    started=$SECONDS
    check_make_run
    result=$?
    echo "=== [Debian $release] ($((SECONDS - started)) s, beside the test root)"
    exit "$result"
  ) >"$work/make-run-check.log" 2>&1 &
  make_run_pid=$!
fi
root=$(new_root test)

begin "the Debian package from the Build-Depends alone (scripts/build_debian_package.sh)"
in_root "$root" bash -c 'cd /src && bash scripts/build_debian_package.sh' || { status=1; echo "=== [Debian $release] Debian package: FAILED"; }
end

# make test's check of the .deb takes the packages just built from the same
# clone instead of building a third time.
begin "make test"
in_root "$root" bash -c 'cd /src && TAVREL_BUILT_PACKAGES=/var/tmp/tavrel-deb/first make test' || { status=1; echo "=== [Debian $release] make test: FAILED"; }
end
[ "$keep" = 1 ] || rm -rf "$root"

if [ "$make_run" = 1 ]; then
  echo "=== [Debian $release] make run in a fresh root, on an X server shared with it"
  wait "$make_run_pid" || status=1
  make_run_pid=""
  cat "$work/make-run-check.log"
fi

if [ "$status" -eq 0 ]; then
  echo "=== [Debian $release] clean root: all passed"
else
  echo "=== [Debian $release] clean root: FAILED"
fi
exit "$status"
