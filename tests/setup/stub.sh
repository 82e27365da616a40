#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# apt-get, apt-cache, dpkg-query, dpkg-checkbuilddeps, id, locale and sudo
# for scripts/setup.sh under test, chosen by the name this is called by (the
# test links each name to this file). The user is not root, so everything the
# set-up does as root goes through this sudo, which passes on apt-get (this
# stub's) and refuses anything else, writing it down: the test cannot reach
# the machine's packages or its files. Reads and writes only $STUB_STATE:
#   apt      what apt-cache policy answers (tests/setup/apt/*)
#   installed  one installed package a line; "*" for every package that
#            apt knows, "!name" to take one out again
#   calls    each apt-get call is appended here, with its arguments, and
#            each refused sudo
set -uo pipefail
state=${STUB_STATE:?}

declare -A apt=() listed=()
all=0
while read -r p version; do
  [[ "$p" == "#"* || -z "$p" ]] || apt[$p]=$version
done <"$state/apt"
while read -r p; do
  case "$p" in
  "*") all=1 ;;
  ?*) listed[$p]=1 ;;
  esac
done <"$state/installed"

# known <package>: prints apt's candidate version; fails when apt does not know it.
known() {
  local version=${apt[$1]:-1.0-1}
  [ "$version" != - ] && echo "$version"
}
installed() {
  [ -z "${listed[!$1]:-}" ] && { [ -n "${listed[$1]:-}" ] || { [ "$all" = 1 ] && [ "${apt[$1]:-}" != - ]; }; }
}

case "$(basename "$0")" in
apt-get) echo "apt-get $*" >>"$state/calls" ;;
apt-cache)
  [ "${1:-}" = policy ] || { echo "stub apt-cache: only policy is stubbed, not '$*'" >&2; exit 100; }
  shift
  for p in "$@"; do
    version=$(known "$p") || continue
    now="(none)"
    installed "$p" && now=$version
    printf '%s:\n  Installed: %s\n  Candidate: %s\n  Version table:\n' "$p" "$now" "$version"
  done
  ;;
dpkg-query)
  # dpkg-query -W -f='${Package} ${Status}\n' <package>...
  for p in "$@"; do
    [[ "$p" == -* ]] && continue
    if installed "$p"; then echo "$p install ok installed"; else echo "dpkg-query: no packages found matching $p" >&2; fi
  done
  ;;
dpkg-checkbuilddeps) exit 0 ;;
id) echo 1000 ;;
sudo)
  # sudo env DEBIAN_FRONTEND=noninteractive apt-get ...
  [ "${1:-}" = env ] && [ "${3:-}" = apt-get ] && exec "$@"
  echo "sudo $*" >>"$state/calls"
  echo "stub sudo: refused $*" >&2
  exit 1
  ;;
locale) printf 'C\nC.utf8\nde_DE.utf8\nPOSIX\n' ;;
*)
  echo "stub: $(basename "$0") $* was not expected" >&2
  exit 1
  ;;
esac
