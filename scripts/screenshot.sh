#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes the screenshot of the main window that the AppStream metadata shows:
# starts a private X server (Xvfb) with the openbox window manager, so the
# window has a real frame and caption, starts the calculator, waits for its
# window, sets a four-band resistor to 47KΩ±5% with the mouse and keyboard (not
# with SCREENSHOT_PLAIN=1) and saves the framed window as PNG.
#   scripts/screenshot.sh [tavrel executable] [output PNG]
# Defaults: build/release/app/tavrel and packaging/screenshots/main-window.png.
# Needs xvfb, openbox, xdotool, x11-utils, x11-apps and netpbm (scripts/setup.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
exe=${1:-$root/build/release/app/tavrel}
out=${2:-$root/packaging/screenshots/main-window.png}

[ -x "$exe" ] || { echo "screenshot: no executable at $exe (build the release preset first)" >&2; exit 1; }
for tool in Xvfb openbox xdotool xwininfo xdpyinfo xwd xwdtopnm pnmtopng; do
  command -v "$tool" >/dev/null || { echo "screenshot: $tool is missing (run scripts/setup.sh)" >&2; exit 1; }
done
work=$(mktemp -d)
pids=()
source "$root/scripts/x11_session.sh"
cleanup() {
  # Stop only what this script started, newest first.
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  wait "${pids[@]}" 2>/dev/null || true
  stop_x11_session
  rm -rf "$work"
}
trap cleanup EXIT
start_x11_session 1024x768

# A plain UTF-8 locale; the window's texts are Chinese whatever the locale.
LANG=C.UTF-8 LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb "$exe" >"$work/app.log" 2>&1 &
pids+=($!)
win=$(timeout 20 xdotool search --sync --onlyvisible --name '^Tavrelv1\.2$' | head -n 1) || true
[ -n "$win" ] || { cat "$work/app.log" >&2; echo "screenshot: the window Tavrelv1.2 did not appear" >&2; exit 1; }

# The frame openbox puts round the window is its ancestor just below the root.
frame=$win
rootwin=$(xwininfo -root | sed -n 's/^xwininfo: Window id: \(0x[0-9a-f]*\).*/\1/p')
for _ in $(seq 10); do
  parent=$(xwininfo -children -id "$frame" | sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p')
  [ -z "$parent" ] || [ "$((parent))" -eq "$((rootwin))" ] && break
  frame=$parent
done
sleep 1

# Show a decoded value rather than the empty result box of a fresh start: the
# four-band resistor yellow, violet, orange, gold (47KΩ±5%). Places are in the
# window's client area: the group box is at (28, 16), the body at (39, 99)
# inside it, and in the four-band layout the bands' left edges are 50, 95,
# 140 and 185 inside the body, each 25 wide.
click() { xdotool mousemove --window "$win" "$1" "$2" click 1; sleep 0.4; }
pick_colour() { # pick_colour <band centre x> <position in the colour menu>
  click "$1" 151
  xdotool key --repeat "$2" --delay 30 Down
  xdotool key Return
  sleep 0.4
}
if [ "${SCREENSHOT_PLAIN:-0}" != 1 ]; then
  click 134 69 # 四环
  pick_colour 129 4  # band 1: 黄色
  pick_colour 174 7  # band 2: 紫色
  pick_colour 219 3  # multiplier: 橙色
  pick_colour 264 11 # tolerance: 金色
  xdotool mousemove 1000 740
fi
# Let the last paint and the frame decoration finish.
sleep 1

mkdir -p "$(dirname "$out")"
xwd -silent -id "$frame" >"$work/window.xwd"
xwdtopnm "$work/window.xwd" 2>/dev/null | pnmtopng -compression=9 >"$out" 2>/dev/null
echo "screenshot: wrote $out ($(file -b "$out" | cut -d, -f2 | tr -d ' '))"
