#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Real-window checks of the calculator in an X server with a window manager:
# starts Xvfb at the given screen size and openbox, runs the program, and
# checks the outer size and place, the fixed size, the frame's buttons, the
# pop-up's place at the cursor and Esc from the result box.
#   window_on_x11.sh <tavrel binary> <width>x<height>
set -uo pipefail

program="$1"
screen="$2"
width="${screen%x*}"
height="${screen#*x}"
workdir="$(mktemp -d)"

source "$(dirname "$0")/../../scripts/x11_session.sh"
cleanup() {
  [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null
  stop_x11_session
  rm -rf "$workdir"
}
trap cleanup EXIT

source "$(dirname "$0")/../checks.sh"

start_x11_session "$screen" || exit 1
"$program" >"$workdir/log" 2>&1 &
app_pid=$!
window="$(xdotool search --sync --onlyvisible --name '^Tavrelv1\.2$' | head -1)"
sleep 1.2 # let the window settle at its final size

# Outer rectangle: the client's place and size plus the frame extents.
read -r cx cy cw ch < <(xwininfo -id "$window" | awk '
  /Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
  /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}')
read -r left right top bottom < <(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
outer="$((cx - left)),$((cy - top)) $((cw + left + right))x$((ch + top + bottom))"
check "outer place and size on ${screen}" \
  "$(((width - 407) / 2)),$(((height - 387) / 2)) 407x387" "$outer"

hints="$(xprop -id "$window" WM_NORMAL_HINTS)"
min="$(echo "$hints" | sed -n 's/.*minimum size: \([0-9]* by [0-9]*\).*/\1/p')"
max="$(echo "$hints" | sed -n 's/.*maximum size: \([0-9]* by [0-9]*\).*/\1/p')"
check "fixed size (minimum equals maximum)" "$min" "$max"
check "minimum size is the client size" "$cw by $ch" "$min"

# The window asks for no minimise or maximise, as functions and as buttons
# (Motif hints: functions bit 8 minimise, 16 maximise; decorations 32 and
# 64). openbox honours the fixed size (no maximise, no resize) but keeps
# offering minimise whatever a window asks.
read -r _ functions decorations _ < <(xprop -id "$window" _MOTIF_WM_HINTS | sed 's/.*= //; s/,//g')
check "no minimise or maximise function asked for" "0" "$((functions & 0x18))"
check "no minimise or maximise button asked for" "0" "$((decorations & 0x60))"
check "close asked for" "32" "$((functions & 0x20))"
actions="$(xprop -id "$window" _NET_WM_ALLOWED_ACTIONS)"
for action in MAXIMIZE_HORZ MAXIMIZE_VERT RESIZE; do
  check "the frame offers no ${action}" "0" "$(echo "$actions" | grep -c "_NET_WM_ACTION_${action}")"
done
check "the frame offers close" "1" "$(echo "$actions" | grep -c "_NET_WM_ACTION_CLOSE")"

# A press on band 2 pops up the colour menu 3 pixels right of and below
# the cursor. Band 2's centre: group box (28, 16) + body (39, 99) + band (75, 1) + (12, 35).
xdotool mousemove "$((cx + 28 + 39 + 75 + 12))" "$((cy + 16 + 99 + 1 + 35))"
sleep 0.2
eval "$(xdotool getmouselocation --shell)"
xdotool mousedown 1
sleep 0.5
xdotool mouseup 1
popup=""
for _ in $(seq 40); do
  for w in $(xdotool search --onlyvisible --class tavrel 2>/dev/null); do
    [ "$w" != "$window" ] && popup="$w"
  done
  [ -n "$popup" ] && break
  sleep 0.05
done
if [ -n "$popup" ]; then
  read -r px py < <(xwininfo -id "$popup" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} END {print x, y}')
  check "pop-up's top-left at the cursor + (3, 3)" "$((X + 3)),$((Y + 3))" "$px,$py"
  xdotool key Escape
  sleep 0.3
  check "dismissing the pop-up keeps the window open" "yes" "$(kill -0 "$app_pid" 2>/dev/null && echo yes || echo no)"
else
  check "a band press opens the pop-up" "a pop-up window" "none"
fi

# Esc closes the window while the result box has the focus (and Enter there
# would only start a new line). Result box: group box (28, 16) + (38, 219).
xdotool mousemove "$((cx + 28 + 38 + 20))" "$((cy + 16 + 219 + 20))" click 1
sleep 0.2
xdotool type --delay 20 "ab"
xdotool key Return
sleep 0.2
check "Enter in the result box keeps the window open" "yes" "$(kill -0 "$app_pid" 2>/dev/null && echo yes || echo no)"
xdotool key Escape
exit_status_into "$app_pid" 3
app_pid=""
check "Esc in the result box ends the program with status 0" "0" "$status"

if [ "$failures" -ne 0 ]; then
  echo "--- program output"; cat "$workdir/log"
  echo "Totals: ${passes} passed, ${failures} failed"
  exit 1
fi
echo "Totals: ${passes} passed, 0 failed"
