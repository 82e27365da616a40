#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A window manager that comes after the window: the program starts on an X
# server without one, where its window is unframed, 407x387 at the centred
# corner; openbox then starts and frames it, long after the program's watch
# for a frame at start has ended. The outer size and place must still come
# out at 407x387 at the centred corner, frame and caption included.
#   window_manager_late_on_x11.sh <tavrel binary>
set -uo pipefail

program="$1"
source "$(dirname "$0")/../../scripts/x11_session.sh"
cleanup() {
  [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null
  stop_x11_session
}
trap cleanup EXIT
source "$(dirname "$0")/../checks.sh"

start_x11_session 1920x1080 bare || exit 1
"$program" >"$x11_session_dir/program.log" 2>&1 &
app_pid=$!
wait_for_program_window "$app_pid" 30 ||
  { echo "FAIL!  : the window did not show within 30 seconds"; cat "$x11_session_dir/program.log"; exit 1; }

# The frame extents ("= left, right, top, bottom") once a window manager
# has set them, else nothing.
extents() { xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null | grep -o '= .*'; }
# The outer rectangle: the client's place and size, plus the frame extents.
outer_rectangle() {
  local cx cy cw ch left=0 right=0 top=0 bottom=0
  read -r cx cy cw ch < <(xwininfo -id "$window" 2>/dev/null | awk '
    /Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
    /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}')
  read -r left right top bottom < <(extents | sed 's/^= //; s/,//g')
  echo "$((cx - ${left:-0})),$((cy - ${top:-0})) $((cw + ${left:-0} + ${right:-0}))x$((ch + ${top:-0} + ${bottom:-0}))"
}
# wait_for_outer <rectangle> <seconds>: until the window's outer rectangle
# is that, or the time is up.
wait_for_outer() {
  local deadline=$((SECONDS + $2))
  until [ "$(outer_rectangle)" == "$1" ] || [ "$SECONDS" -ge "$deadline" ]; do sleep 0.05; done
}

# Without a window manager the client is the whole outer size (the program
# first sizes it for a likely frame, and gives that up when none comes).
wait_for_outer "756,346 407x387" 30
check "unframed: outer place and size" "756,346 407x387" "$(outer_rectangle)"
check "unframed: no frame extents" "" "$(extents)"

start_openbox || exit 1
# openbox frames the window it finds; the program fits the client to the
# frame and keeps its outer corner.
deadline=$((SECONDS + 30))
until [ -n "$(extents)" ] || [ "$SECONDS" -ge "$deadline" ]; do sleep 0.05; done
check "openbox frames the window" "a frame" "$([ -n "$(extents)" ] && echo "a frame" || echo none)"
wait_for_outer "756,346 407x387" 30
check "framed later: outer place and size" "756,346 407x387" "$(outer_rectangle)"
hints="$(xprop -id "$window" WM_NORMAL_HINTS 2>/dev/null)"
min="$(echo "$hints" | sed -n 's/.*minimum size: \([0-9]* by [0-9]*\).*/\1/p')"
max="$(echo "$hints" | sed -n 's/.*maximum size: \([0-9]* by [0-9]*\).*/\1/p')"
check "framed later: still a fixed size" "$min" "$max"

# A window that was there before the window manager is not given the
# keyboard by it: the user clicks it, or a pager activates it.
xdotool windowactivate --sync "$window" 2>/dev/null
deadline=$((SECONDS + 30))
until [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ] || [ "$SECONDS" -ge "$deadline" ]; do sleep 0.05; done
xdotool key Escape
exit_status_into "$app_pid" 15
app_pid=""
check "Esc ends the program with status 0" "0" "$status"

if [ "$failures" -ne 0 ]; then
  echo "--- program output"; cat "$x11_session_dir/program.log"
  echo "--- openbox"; cat "$x11_session_dir/openbox.log" 2>/dev/null
  echo "Totals: ${passes} passed, ${failures} failed"
  exit 1
fi
echo "Totals: ${passes} passed, 0 failed"
