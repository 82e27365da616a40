#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Which window system the window appears on when a session offers both
# Wayland and X11 (XWayland): X11, where it can place itself centred at its
# exact size, unless the user chose a platform, by QT_QPA_PLATFORM or by
# -platform. Here an X server with openbox stands in for XWayland beside a
# headless weston.
#   platform_choice.sh <tavrel binary>
set -uo pipefail

program="$1"
source "$(dirname "$0")/compositors.sh"

start_x11_session 1920x1080 || exit 1
start_weston headless 1920x1080 || exit 1
unset QT_QPA_PLATFORM
# As a desktop's Wayland session sets it; Qt then prefers Wayland itself.
export XDG_SESSION_TYPE=wayland

# where_shown <env assignments or arguments...>: "X11", "Wayland" or "none",
# as the window is found: an X window with its caption, or a Wayland
# toplevel with its title in the protocol log.
where_shown() {
  local log="$x11_session_dir/choice.log" place="none"
  rm -f "$log"
  env WAYLAND_DEBUG=1 "$@" >"$log" 2>&1 &
  app_pid=$!
  for _ in $(seq 100); do
    if xdotool search --onlyvisible --name '^Tavrelv1\.2$' >/dev/null 2>&1; then
      place="X11"
      break
    fi
    if grep -q 'xdg_toplevel[@#][0-9]*\.set_title("Tavrelv1.2")' "$log"; then
      place="Wayland"
      break
    fi
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.05
  done
  kill "$app_pid" 2>/dev/null
  wait "$app_pid" 2>/dev/null
  app_pid=""
  echo "$place"
}

check "both displays, no choice: X11" "X11" "$(where_shown "$program")"
check "QT_QPA_PLATFORM=wayland: Wayland" "Wayland" "$(where_shown QT_QPA_PLATFORM=wayland "$program")"
check "-platform wayland: Wayland" "Wayland" "$(where_shown "$program" -platform wayland)"
check "--platform wayland: Wayland" "Wayland" "$(where_shown "$program" --platform wayland)"
check "QT_QPA_PLATFORM=xcb: X11" "X11" "$(where_shown QT_QPA_PLATFORM=xcb "$program")"
check "only Wayland: Wayland" "Wayland" "$(where_shown env -u DISPLAY "$program")"
check "only X11: X11" "X11" "$(where_shown env -u WAYLAND_DISPLAY "$program")"
# An X server that does not answer (display :4095 runs nowhere here).
check "XWayland not answering: Wayland" "Wayland" "$(where_shown DISPLAY=:4095 "$program")"

if [ "$failures" -ne 0 ]; then
  echo "--- weston"; cat "$compositor_log"
  echo "Totals: ${passes} passed, ${failures} failed"
  exit 1
fi
echo "Totals: ${passes} passed, 0 failed"
