#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The window on native Wayland, in a headless weston (no display, no GPU):
# what the program tells the compositor, read from its Wayland protocol log.
# The window geometry (Qt's own caption and borders included, or the window
# alone where Qt draws no caption) and the buffer are 407x387, the declared
# minimum and maximum sizes equal that geometry, and weston keeps the
# program running.
#   window_on_weston.sh <tavrel binary>
set -uo pipefail

program="$1"
source "$(dirname "$0")/compositors.sh"

# The X server only carries the session bus here: the program must not see
# it, or it would go through X11.
start_x11_session 1920x1080 bare || exit 1
start_weston headless 1920x1080 || exit 1
# check_window <what> <env assignments...>: starts the program on weston,
# waits until its window shows and checks what it told weston.
check_window() {
  local what="$1"
  shift
  log="$x11_session_dir/protocol-${what// /-}.log"
  env -u DISPLAY -u QT_QPA_PLATFORM WAYLAND_DEBUG=1 "$@" "$program" >"$log" 2>&1 &
  app_pid=$!
  # Shown: the first buffer is attached to the main window's surface.
  for _ in $(seq 200); do
    [ -n "$(last_toplevel_buffer "$log")" ] && break
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.05
  done
  local xdg_surface="" xdg_toplevel=""
  read -r xdg_surface xdg_toplevel < <(toplevel_objects "$log")
  check "${what}: a native Wayland toplevel" "yes" "$([ -n "$xdg_toplevel" ] && echo yes || echo no)"
  check "${what}: window geometry" "0, 0, 407, 387" "$(last_request "${xdg_surface:-none}" set_window_geometry "$log")"
  check "${what}: buffer of the window" "407x387" "$(last_toplevel_buffer "$log")"
  check "${what}: declared minimum size" "407, 387" "$(last_request "${xdg_toplevel:-none}" set_min_size "$log")"
  check "${what}: declared maximum size" "407, 387" "$(last_request "${xdg_toplevel:-none}" set_max_size "$log")"
  check "${what}: no request to be maximized" "0" "$(grep -c -- "-> ${xdg_toplevel:-none}\.set_maximized(" "$log")"
  check "${what}: weston keeps the program running" "yes" "$(kill -0 "$app_pid" 2>/dev/null && echo yes || echo no)"
  check "${what}: no protocol error" "0" "$(grep -c 'wl_display[@#]1\.error(' "$log")"
  kill "$app_pid" 2>/dev/null
  wait "$app_pid" 2>/dev/null
  app_pid=""
}

check_window "with the caption Qt draws"
# As where the compositor draws the caption outside the window (KDE's KWin):
# the window alone is 407x387.
check_window "without a caption of Qt's" QT_WAYLAND_DISABLE_WINDOWDECORATION=1

if [ "$failures" -ne 0 ]; then
  echo "--- weston"; cat "$compositor_log"
  echo "--- program (last protocol log, last 60 lines)"; tail -60 "$log"
  echo "Totals: ${passes} passed, ${failures} failed"
  exit 1
fi
echo "Totals: ${passes} passed, 0 failed"
