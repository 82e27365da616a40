#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A GNOME-like Wayland session: mutter (nested in an X server, or headless
# where mutter has no nested mode) with XWayland.
# With both displays there and no platform chosen, the window goes through
# XWayland, where mutter frames it: outer 407x387 at the centred corner of
# its 1024x768 screen, fixed, and a caption with a close button only.
#   xwayland_on_mutter.sh <tavrel binary>
set -uo pipefail

program="$1"
source "$(dirname "$0")/compositors.sh"

start_x11_session 1280x1024 bare || exit 1
start_mutter 1024x768 || exit 1
# From here on the session is mutter's: its Wayland socket and XWayland.
unset QT_QPA_PLATFORM
export XDG_SESSION_TYPE=wayland DISPLAY="$xwayland_display" XAUTHORITY="$xwayland_authority"
log="$x11_session_dir/program.log"
"$program" >"$log" 2>&1 &
app_pid=$!

# The program's own window, not the frame that mutter 48 draws around it
# from a client of its own (mutter-x11-frames) under the same title.
wait_for_program_window "$app_pid" 15
check "the window is on XWayland" "yes" "$([ -n "$window" ] && echo yes || echo no)"
[ -n "$window" ] || window=none

# mutter frames the window on its own time after the window maps (under
# load, and with mutter 50's headless start, seconds later): wait for the
# frame and the fitted size, with a bound.
deadline=$((SECONDS + 15))
until [ "$(outer_rectangle "$window")" == "308,190 407x387" ] || [ "$SECONDS" -ge "$deadline" ]; do
  sleep 0.05
done
check "outer place and size" "308,190 407x387" "$(outer_rectangle "$window")"

hints="$(xprop -id "$window" WM_NORMAL_HINTS 2>/dev/null)"
min="$(echo "$hints" | sed -n 's/.*minimum size: \([0-9]* by [0-9]*\).*/\1/p')"
max="$(echo "$hints" | sed -n 's/.*maximum size: \([0-9]* by [0-9]*\).*/\1/p')"
check "fixed size (minimum equals maximum)" "$min" "$max"

# What mutter's caption offers, as it tells pagers and taskbars.
actions="$(xprop -id "$window" _NET_WM_ALLOWED_ACTIONS 2>/dev/null)"
for action in MINIMIZE MAXIMIZE_HORZ MAXIMIZE_VERT RESIZE FULLSCREEN; do
  check "mutter offers no ${action}" "0" "$(echo "$actions" | grep -c "_NET_WM_ACTION_${action}\b")"
done
check "mutter offers close" "1" "$(echo "$actions" | grep -c "_NET_WM_ACTION_CLOSE")"

xdotool key --window "$window" Escape 2>/dev/null
exit_status_into "$app_pid" 3
if [ "$status" != 0 ]; then
  # Key events sent to a window may not reach it; focus it and type.
  xdotool windowactivate --sync "$window" key Escape 2>/dev/null
  exit_status_into "$app_pid" 3
fi
app_pid=""
check "Esc ends the program with status 0" "0" "$status"

if [ "$failures" -ne 0 ]; then
  echo "--- mutter"; cat "$compositor_log"
  echo "--- program"; cat "$log"
  echo "Totals: ${passes} passed, ${failures} failed"
  exit 1
fi
echo "Totals: ${passes} passed, 0 failed"
