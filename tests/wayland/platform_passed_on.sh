#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What the programs opened from the window inherit: in a session that offers
# both Wayland and X11 (XWayland), the window goes through X11, yet the web
# browser that the credits' link opens starts with the environment the
# calculator was started with, not with the platform chosen for its own
# window. Here an X server with openbox stands in for XWayland beside a
# headless weston, and a stand-in xdg-open notes what it was given.
#   platform_passed_on.sh <tavrel binary>
set -uo pipefail

program="$1"
source "$(dirname "$0")/compositors.sh"

command -v xdotool >/dev/null ||
  { echo "FAIL!  : xdotool is missing (Debian package xdotool; run scripts/setup.sh test)"; exit 1; }

start_x11_session 1920x1080 || exit 1
start_weston headless 1920x1080 || exit 1
unset QT_QPA_PLATFORM
export XDG_SESSION_TYPE=wayland

# The browser Qt opens a web link with: xdg-open, found first on the PATH.
mkdir "$x11_session_dir/bin"
browser_log="$x11_session_dir/browser.log"
cat >"$x11_session_dir/bin/xdg-open" <<EOF
#!/bin/sh
{ echo "QT_QPA_PLATFORM \${QT_QPA_PLATFORM-unset}"; echo "\$1"; } >"$browser_log.part"
mv "$browser_log.part" "$browser_log"
EOF
chmod +x "$x11_session_dir/bin/xdg-open"
export PATH="$x11_session_dir/bin:$PATH"

# browser_gets <env assignments or arguments...>: starts the program, follows
# the credits' link from the keyboard as a user without a mouse does (Tab
# from the checked radio button to the result box, the credits, their link;
# Enter), and prints what the browser was given: "QT_QPA_PLATFORM <value or
# unset> <address>", or what went wrong.
browser_gets() {
  local log="$x11_session_dir/program.log" window="" active=""
  rm -f "$browser_log" "$log"
  env "$@" >"$log" 2>&1 &
  app_pid=$!
  wait_for_program_window "$app_pid" 10
  if [ -z "$window" ]; then
    echo "no X11 window within 10 s"
  else
    # The credits' text, with its link, is filled in at the first expose,
    # together with the window icon.
    for _ in $(seq 100); do
      xprop -id "$window" _NET_WM_ICON 2>/dev/null | grep -q '^_NET_WM_ICON(CARDINAL) = ' && break
      sleep 0.05
    done
    xdotool windowactivate "$window" 2>/dev/null
    for _ in $(seq 100); do
      active="$(xdotool getactivewindow 2>/dev/null)"
      [ "$active" = "$window" ] && break
      sleep 0.05
    done
    xdotool key --delay 50 Tab Tab Tab Return
    for _ in $(seq 100); do
      [ -s "$browser_log" ] && break
      sleep 0.05
    done
    if [ -s "$browser_log" ]; then
      tr '\n' ' ' <"$browser_log" | sed 's/ $//'
    else
      echo "no browser opened within 5 s"
    fi
  fi
  kill "$app_pid" 2>/dev/null
  wait "$app_pid" 2>/dev/null
  app_pid=""
}

link="https://www.qt.io/licensing/open-source-lgpl-obligations"
check "both displays, no choice: the browser gets no platform" \
  "QT_QPA_PLATFORM unset $link" "$(browser_gets "$program")"
check "QT_QPA_PLATFORM=xcb: the browser gets xcb" \
  "QT_QPA_PLATFORM xcb $link" "$(browser_gets QT_QPA_PLATFORM=xcb "$program")"
check "-platform xcb: the browser gets no platform" \
  "QT_QPA_PLATFORM unset $link" "$(browser_gets "$program" -platform xcb)"

if [ "$failures" -ne 0 ]; then
  echo "--- program"; cat "$x11_session_dir/program.log"
  echo "--- weston"; cat "$compositor_log"
  echo "Totals: ${passes} passed, ${failures} failed"
  exit 1
fi
echo "Totals: ${passes} passed, 0 failed"
