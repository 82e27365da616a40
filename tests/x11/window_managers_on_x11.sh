#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program under the window manager of a desktop people run, on a private
# 1920x1080 X server with a private session bus: openbox, xfwm4 (Xfce),
# mutter as an X11 window manager (GNOME) or KWin with its Breeze
# decoration (Plasma). Checks, as the user meets the window:
#   - its outer size and place: 407x387 at (756, 346), frame included;
#   - that it opens once at its final size: the client's size when it is
#     first mapped equals its size once settled;
#   - the credits whole: every row of ink that the credits panel shows under
#     openbox (whose 22-pixel caption leaves the panel room) is shown here
#     too, and none lies on the client's last row, where it would be cut;
#   - the group box's inside and the labels' backgrounds in the window's
#     face colour, and the box's top edge through its caption, above the
#     first label and unbroken from right of the caption to its right end.
# A window manager that is not installed is skipped (status 77), saying why.
#   window_managers_on_x11.sh <tavrel> <map_probe> <openbox|xfwm4|mutter|kwin>
set -uo pipefail

program="$1" probe="$2" wm="$3"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../../scripts/x11_session.sh"
source "$here/../checks.sh"

skip() {
  echo "SKIP   : $wm: $1"
  exit 77
}
case "$wm" in
openbox) ;;
xfwm4) command -v xfwm4 >/dev/null || skip "xfwm4 is not installed (Debian package xfwm4; scripts/setup.sh test installs it where apt offers it)" ;;
mutter)
  command -v mutter >/dev/null || skip "mutter is not installed (Debian package mutter; scripts/setup.sh test installs it)"
  # mutter 50 and later are Wayland compositors only.
  mutter --help 2>&1 | grep -q -- '--x11' || skip "this mutter ($(mutter --version 2>&1 | head -1)) has no X11 window manager mode"
  ;;
kwin)
  command -v kwin_x11 >/dev/null || skip "kwin_x11 is not installed (Debian package kwin-x11; scripts/setup.sh test installs it where apt offers it)"
  # The Breeze decoration: a plug-in of KDecoration 2 (Plasma 5) or 3 (Plasma 6).
  ls /usr/lib/*/qt*/plugins/org.kde.kdecoration*/*breeze* >/dev/null 2>&1 ||
    skip "KWin's Breeze decoration is not installed (Debian package kwin-style-breeze; scripts/setup.sh test installs it where apt offers it)"
  ;;
*)
  echo "usage: window_managers_on_x11.sh <tavrel> <map_probe> <openbox|xfwm4|mutter|kwin>" >&2
  exit 2
  ;;
esac
for tool in xwd:x11-apps xwdtopnm:netpbm python3:python3; do
  command -v "${tool%%:*}" >/dev/null ||
    { echo "FAIL!  : ${tool%%:*} is missing (Debian package ${tool#*:}; scripts/setup.sh test installs it)"; exit 1; }
done

work=$(mktemp -d)
wm_pid="" app_pid="" probe_pid=""
cleanup() {
  local pid
  for pid in "$app_pid" "$probe_pid" "$wm_pid"; do
    [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  done
  stop_x11_session
  rm -rf "$work"
}
trap cleanup EXIT

client_size() { xwininfo -id "$window" 2>/dev/null | awk '/Width:/ {w=$NF} /Height:/ {h=$NF} END {print w "x" h}'; }

# run_program <log>: starts the program with the probe following its window,
# and waits until it has shown the window, the outer rectangle is the
# centred one and nothing has changed for 1.5 s (each change of the frame
# is watched for a second by the program), all within 30 s. Sets `window`.
run_program() {
  "$probe" watch Tavrelv1.2 Tavrel >"$work/map.log" 2>"$work/probe.err" &
  probe_pid=$!
  # (Up to 30 s: a window manager may hold the server for itself a while,
  # and the probe's first round trip waits for that.)
  local tries=0
  until grep -q '^watching$' "$work/map.log" || [ "$tries" -ge 600 ] || ! kill -0 "$probe_pid" 2>/dev/null; do
    sleep 0.05
    tries=$((tries + 1))
  done
  if ! grep -q '^watching$' "$work/map.log"; then
    local state="still running"
    kill -0 "$probe_pid" 2>/dev/null || { wait "$probe_pid"; state="ended with status $?"; }
    echo "FAIL!  : the probe did not follow windows within 30 seconds ($state)"
    cat "$work/map.log" "$work/probe.err"
    x11_session_report
    exit 1
  fi
  "$program" >"$1" 2>&1 &
  app_pid=$!
  wait_for_program_window "$app_pid" 30 || {
    echo "FAIL!  : $wm: the window did not show within 30 seconds"
    cat "$1"
    x11_session_report
    exit 1
  }
  local last="" quiet_since=$SECONDS now
  deadline=$((SECONDS + 30))
  while [ "$SECONDS" -lt "$deadline" ]; do
    now="$(outer_rectangle "$window") $(client_size) $(wc -l <"$work/map.log")"
    if [ "$now" != "$last" ]; then
      last=$now
      quiet_since=$(date +%s.%N)
    elif [[ "$now" == "756,346 407x387 "* ]] &&
      awk -v a="$quiet_since" -v b="$(date +%s.%N)" 'BEGIN { exit !(b - a >= 1.5) }'; then
      break
    fi
    sleep 0.1
  done
}

end_program() {
  xdotool windowactivate "$window" 2>/dev/null
  xdotool key --window "$window" Escape 2>/dev/null
  exit_status_into "$app_pid" 5
  if [ "$status" != 0 ]; then
    xdotool windowactivate --sync "$window" key Escape 2>/dev/null
    exit_status_into "$app_pid" 5
  fi
  [ "$status" = timeout ] && kill "$app_pid" 2>/dev/null
  app_pid=""
  kill "$probe_pid" 2>/dev/null
  wait "$probe_pid" 2>/dev/null
  probe_pid=""
}

grab_client() { xwd -id "$window" -silent 2>/dev/null | xwdtopnm 2>/dev/null >"$1"; }

# The credits' rows of ink as openbox shows them: its caption leaves the
# panel room, so they are the panel's whole text.
if [ "$wm" != openbox ]; then
  start_x11_session 1920x1080 || exit 1
  run_program "$work/reference.log"
  grab_client "$work/reference.ppm"
  reference=$(python3 "$here/window_look.py" ink "$work/reference.ppm")
  end_program
  stop_x11_session
fi

start_x11_session 1920x1080 bare || exit 1
# Each window manager with its own default settings: a private home and
# configuration.
wm_home=("HOME=$work/home" "XDG_CONFIG_HOME=$work/home/.config")
mkdir -p "$work/home/.config"
case "$wm" in
openbox) start_openbox || exit 1 ;;
xfwm4)
  env "${wm_home[@]}" xfwm4 --compositor=off --sm-client-disable >"$work/wm.log" 2>&1 &
  wm_pid=$!
  ;;
mutter)
  env "${wm_home[@]}" LIBGL_ALWAYS_SOFTWARE=1 mutter --x11 --replace --sm-disable >"$work/wm.log" 2>&1 &
  wm_pid=$!
  ;;
kwin)
  # No compositing: the X server has no GPU.
  env "${wm_home[@]}" KWIN_COMPOSE=N kwin_x11 --replace >"$work/wm.log" 2>&1 &
  wm_pid=$!
  ;;
esac
# Ready once it frames a window: it has taken the screen and loaded its
# theme or decoration.
if ! framed=$("$probe" framed 60); then
  echo "FAIL!  : $wm did not frame a window within 60 seconds"
  echo "--- $wm"; cat "$work/wm.log" 2>/dev/null
  x11_session_report
  exit 1
fi
answered=$(sed -n 's/^answered //p' <<<"$framed")
framed=$(sed -n 's/^framed //p' <<<"$framed")
echo "$wm frames windows: $framed (left, right, top, bottom); asked before the map, it answers: $answered"

run_program "$work/program.log"
check "$wm: outer place and size" "756,346 407x387" "$(outer_rectangle "$window")"
first_map=$(sed -n 's/^mapped //p' "$work/map.log" | head -1)
final=$(client_size)
echo "$wm: the client's sizes as the X server reported them: $(grep -v '^watching$' "$work/map.log" | paste -sd ';' | sed 's/;/; /g')"
# The program asks the window manager for its frame before the map where
# the window manager lists that request among the hints it supports
# (_NET_REQUEST_FRAME_EXTENTS); there the first map must be the last size.
# One that does not (KWin) frames the window only as it maps it.
# The window can open at its final size only where the window manager says
# before the map what frame it will give: one that answers with an empty
# frame for a window it then frames (mutter since it draws its frames in a
# separate client) is as good as no answer.
if ! xprop -root _NET_SUPPORTED 2>/dev/null | grep -q '_NET_REQUEST_FRAME_EXTENTS'; then
  echo "NOTE   : $wm does not list _NET_REQUEST_FRAME_EXTENTS among the hints it supports: the window maps at $first_map before $wm has framed it, then fits to $final"
elif [ "$answered" = none ] || { [ "$answered" = 0,0,0,0 ] && [ "$framed" != 0,0,0,0 ]; }; then
  echo "NOTE   : $wm answers a request for the frame before the map with '$answered' but frames windows $framed: the window maps at $first_map, then fits to $final"
else
  check "$wm: client size at the first map is the final size ($final)" "$final" "$first_map"
fi

if [ "$wm" = openbox ]; then
  grab_client "$work/client.ppm"
  reference=$(python3 "$here/window_look.py" ink "$work/client.ppm")
fi
grab_client "$work/client.ppm"
check "$wm: the credits panel has ink" "yes" "$([ -n "$reference" ] && echo yes || echo no)"
while IFS='|' read -r what expected actual; do
  check "$wm: $what" "$expected" "$actual"
done < <(python3 "$here/window_look.py" checks "$work/client.ppm" "$reference")

end_program
check "$wm: Esc ends the program with status 0" "0" "$status"

if [ "$failures" -ne 0 ]; then
  echo "--- program"; cat "$work/program.log"
  echo "--- $wm"; cat "$work/wm.log" 2>/dev/null
  echo "Totals: ${passes} passed, ${failures} failed"
  exit 1
fi
echo "Totals: ${passes} passed, 0 failed"
