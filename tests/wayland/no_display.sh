#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Started where there is no display (a text console, ssh without X
# forwarding, a build server), or where the display named does not answer,
# the program says so in one line on stderr and ends with status 1: no
# abort, no core dump.
#   no_display.sh <tavrel binary>
set -uo pipefail

program="$1"
source "$(dirname "$0")/../checks.sh"
workdir="$(mktemp -d)"
trap 'rm -rf "$workdir"' EXIT
# A core dump would land here rather than in the build tree.
cd "$workdir" || exit 1

# run_without_display <what> <expected line> <env assignments...>
run_without_display() {
  local what="$1" expected="$2"
  shift 2
  env -i PATH="$PATH" HOME="$workdir" "$@" timeout 10 "$program" >"$workdir/out" 2>"$workdir/err"
  local status=$?
  check "${what}: exit status" "1" "$status"
  check "${what}: one line on stderr" "1" "$(grep -c '' "$workdir/err")"
  check "${what}: the line" "$expected" "$(tail -1 "$workdir/err")"
  check "${what}: nothing on stdout" "" "$(cat "$workdir/out")"
  check "${what}: no core dump" "" "$(ls "$workdir" | grep -i core)"
}

run_without_display "no display at all" \
  "tavrel: no display: neither WAYLAND_DISPLAY nor DISPLAY is set; it needs a graphical session (X11 or Wayland)"

# Display :4095 is far above any that a test machine runs.
run_without_display "an X display that does not answer" \
  "tavrel: cannot open a display (WAYLAND_DISPLAY unset, DISPLAY=:4095); it needs a graphical session (X11 or Wayland)" \
  DISPLAY=:4095

mkdir -m 700 "$workdir/runtime"
run_without_display "a Wayland display that does not answer" \
  "tavrel: cannot open a display (WAYLAND_DISPLAY=no-such-compositor, DISPLAY unset); it needs a graphical session (X11 or Wayland)" \
  XDG_RUNTIME_DIR="$workdir/runtime" WAYLAND_DISPLAY=no-such-compositor

run_without_display "both displays named, neither answers" \
  "tavrel: cannot open a display (platform xcb;wayland, WAYLAND_DISPLAY=no-such-compositor, DISPLAY=:4095); it needs a graphical session (X11 or Wayland)" \
  XDG_RUNTIME_DIR="$workdir/runtime" WAYLAND_DISPLAY=no-such-compositor DISPLAY=:4095

run_without_display "the user's chosen platform cannot start" \
  "tavrel: cannot open a display (platform wayland, WAYLAND_DISPLAY unset, DISPLAY unset); it needs a graphical session (X11 or Wayland)" \
  XDG_RUNTIME_DIR="$workdir/runtime" QT_QPA_PLATFORM=wayland

if [ "$failures" -ne 0 ]; then
  echo "Totals: ${passes} passed, ${failures} failed"
  exit 1
fi
echo "Totals: ${passes} passed, 0 failed"
