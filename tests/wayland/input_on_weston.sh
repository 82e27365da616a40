#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The window on native Wayland under weston's X11 back end, used with the
# mouse and the keyboard as a user would (xdotool in the X server that shows
# weston's screen). A press on band 2 opens the colour pop-up at the pointer
# + (3, 3); choosing "棕色" paints the band brown and fills the result box;
# a click on the maximize button of the caption Qt draws leaves the program
# running at 407x387 in the same place, and it keeps working ("四环" moves
# the bands); Esc ends it with status 0.
#   input_on_weston.sh <tavrel binary>
set -uo pipefail

program="$1"
source "$(dirname "$0")/compositors.sh"

# weston's screen is 800x600: wherever weston puts the 407x387 window, it
# covers the screen's centre.
start_x11_session 1024x768 bare || exit 1
start_weston x11 800x600 || exit 1
read -r wx wy < <(xwininfo -name 'Weston Compositor - screen0' | awk '
  /Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} END {print x, y}')
log="${TAVREL_TEST_LOG:-$x11_session_dir/protocol.log}"
# In the sanitizer build: full stacks, so that the known leaks of Qt's
# Wayland plug-in (tests/lsan.supp) are told apart from ours.
env -u DISPLAY -u QT_QPA_PLATFORM WAYLAND_DEBUG=1 \
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0" \
  "$program" >"$log" 2>&1 &
app_pid=$!

# wait_for_log <seconds> <extended regex>: true once the log has a match.
wait_for_log() { # wait_for_log <seconds> <pattern>
  local tries
  tries=$(awk -v s="$1" 'BEGIN { printf "%d", s * 20 }')
  for _ in $(seq "$tries"); do
    grep -Eq -- "$2" "$log" && return 0
    sleep 0.05
  done
  return 1
}
# The pointer's place in the main window's surface, as the program last
# heard it ("157 181").
pointer_in_window() {
  sed -n 's/.* wl_pointer[@#][0-9]*\.\(enter([0-9]*, wl_surface[@#][0-9]*\|motion([0-9]*\), \([0-9]*\)\.0*, \([0-9]*\)\.0*)$/\2 \3/p' "$log" | tail -1
}
# move_pointer_to <x> <y>: moves the pointer to a place in the window's
# surface (caption and borders included) and waits until the program has
# it there.
move_pointer_to() {
  xdotool mousemove "$((wx + ox + $1))" "$((wy + oy + $2))"
  for _ in $(seq 40); do
    [ "$(pointer_in_window)" == "$1 $2" ] && return 0
    sleep 0.05
  done
  return 1
}
# The colour of one pixel of weston's screen ("128 0 0"), and the count of
# pixels that are not white in a rectangle of it; both in window places.
pixel_at() {
  xwd -root -silent | xwdtopnm 2>/dev/null |
    pamcut -left "$((wx + ox + $1))" -top "$((wy + oy + $2))" -width 1 -height 1 |
    pnmnoraw | tail -1 | xargs
}
not_white_in() {
  xwd -root -silent | xwdtopnm 2>/dev/null |
    pamcut -left "$((wx + ox + $1))" -top "$((wy + oy + $2))" -width "$3" -height "$4" |
    pnmnoraw | tail -n +4 | tr -s ' \n' '\n\n' | grep -v '^$' | paste - - - |
    grep -vc '^255	255	255$'
}

wait_for_log 10 "-> wl_surface[@#][0-9]*\.attach\(wl_buffer" || { echo "the window did not show"; cat "$log"; exit 1; }
surface="$(toplevel_surface "$log")"
read -r xdg_surface xdg_toplevel < <(toplevel_objects "$log")

# Where weston put the window: the pointer at the screen's centre enters
# the window's surface at a place the program is told. weston follows the
# X pointer only once it has entered weston's own X window, where Xvfb may
# have started it, so it comes from outside (the X screen is larger than
# weston's); and on a busy machine weston may show the window only after
# the pointer has come to rest, and then tells nothing until it moves
# again: so it comes again each half second, for up to 20 seconds.
entered=no
for nudge in $(seq 40); do
  xdotool mousemove "$((wx + 810))" "$((wy + 610))"
  xdotool mousemove "$((wx + 400 - nudge % 2))" "$((wy + 300))"
  wait_for_log 0.5 "wl_pointer[@#][0-9]*\.enter\([0-9]*, $surface, " && entered=yes && break
done
[ "$entered" = yes ] || { echo "the pointer never entered the window"; exit 1; }
# From where the program is told the pointer is after a move to a screen
# place comes the offset from weston's X window to the window's surface.
# On a busy machine the program may still be hearing of earlier moves (the
# entering one, or a nudge that came late): an offset counts only once a
# move made with it lands where it should, and is found anew if not.
pointer_reports() { grep -cE "wl_pointer[@#][0-9]*\.(enter|motion)\(" "$log"; }
found=no
for try in $(seq 10); do
  sleep 0.1
  reports=$(pointer_reports)
  x=$((401 + try % 2))
  xdotool mousemove "$((wx + x))" "$((wy + 301))"
  for _ in $(seq 40); do [ "$(pointer_reports)" -gt "$reports" ] && break; sleep 0.05; done
  read -r px py < <(pointer_in_window)
  [ -n "${py:-}" ] || continue
  ox=$((x - px))
  oy=$((301 - py))
  move_pointer_to 398 298 && found=yes && break
done
[ "$found" = yes ] ||
  { echo "the pointer's place in the window: not found in 10 tries (last heard: ${px:-none} ${py:-})"; exit 1; }

# Qt draws the caption: 30 pixels high, with 3-pixel borders around the
# client. Band 2's centre: border (3, 30) + group box (28, 16) + body
# (39, 99) + band (75, 1) + (12, 35).
band_x=$((3 + 28 + 39 + 75 + 12))
band_y=$((30 + 16 + 99 + 1 + 35))
# The result box: border (3, 30) + group box (28, 16) + (38, 219), inside
# its own frame.
result_x=$((3 + 28 + 38 + 4))
result_y=$((30 + 16 + 219 + 4))
# A place on band 2 that the pointer's arrow, drawn by weston from the
# pointer's place down and to the right, never covers.
paint_x=$((band_x - 6))
# weston fades a new window in: wait until it is drawn in full.
for _ in $(seq 40); do [ "$(pixel_at "$paint_x" "$band_y")" == "255 0 0" ] && break; sleep 0.05; done
check "band 2 starts red" "255 0 0" "$(pixel_at "$paint_x" "$band_y")"
check "the result box starts empty" "0" "$(not_white_in "$result_x" "$result_y" 240 40)"

move_pointer_to "$band_x" "$band_y" || echo "(the pointer did not reach band 2)"
xdotool mousedown 1
sleep 0.2
xdotool mouseup 1
if wait_for_log 5 "-> xdg_surface[@#][0-9]*\.get_popup\("; then
  wait_for_log 2 "-> xdg_positioner[@#][0-9]*\.set_anchor_rect\(" 
  check "pop-up anchored at the pointer + (3, 3)" "$((band_x + 3)), $((band_y + 3)), 1, 1" \
    "$(sed -n 's/.* -> xdg_positioner[@#][0-9]*\.set_anchor_rect(\(.*\))$/\1/p' "$log" | tail -1)"
  # The first item, "棕色" (brown), chosen with the keyboard once the
  # pop-up is configured and drawn.
  wait_for_log 3 "xdg_popup[@#][0-9]*\.configure\(" || echo "(the pop-up was not configured)"
  sleep 0.1
  xdotool key Down
  sleep 0.1
  xdotool key Return
  for _ in $(seq 40); do [ "$(pixel_at "$paint_x" "$band_y")" == "128 0 0" ] && break; sleep 0.05; done
  check "choosing 棕色 paints band 2 brown" "128 0 0" "$(pixel_at "$paint_x" "$band_y")"
  check "the result box shows a result" "yes" "$([ "$(not_white_in "$result_x" "$result_y" 240 40)" -gt 50 ] && echo yes || echo no)"
else
  check "a band press opens the pop-up" "a pop-up" "none"
fi

# The caption's maximize button (Qt's own caption: buttons 18 pixels wide,
# the maximize button's centre 40 pixels from the right edge).
move_pointer_to $((407 - 40)) 15 || echo "(the pointer did not reach the maximize button)"
xdotool click 1
if wait_for_log 3 "-> $xdg_toplevel\.set_maximized\(\)"; then
  # Then the window draws anew: "四环" switches the bands to the four-band
  # places. "四环": border (3, 30) + group box (28, 16) + button (96, 41),
  # its circle at (7, 12).
  sleep 0.3
  commits_before="$(grep -c -- "-> $surface\.commit()" "$log")"
  move_pointer_to $((3 + 28 + 96 + 7)) $((30 + 16 + 41 + 12)) || echo "(the pointer did not reach 四环)"
  xdotool click 1
  for _ in $(seq 40); do
    [ "$(grep -c -- "-> $surface\.commit()" "$log")" -gt "$commits_before" ] && break
    sleep 0.05
  done
  sleep 0.3
  check "after maximize: the program runs" "yes" "$(kill -0 "$app_pid" 2>/dev/null && echo yes || echo no)"
  check "after maximize: window geometry" "0, 0, 407, 387" "$(last_request "$xdg_surface" set_window_geometry "$log")"
  check "after maximize: buffer" "407x387" "$(last_toplevel_buffer "$log")"
  check "after maximize: no protocol error" "0" "$(grep -c 'wl_display[@#]1\.error(' "$log")"
  # Band 1 left its five-band place (35 to 60 in the body) for the
  # four-band one (50 to 75): the body's colour shows at 40.
  for _ in $(seq 40); do
    [ "$(pixel_at $((3 + 28 + 39 + 40)) "$band_y")" == "196 240 240" ] && break
    sleep 0.05
  done
  check "after maximize: 四环 moves the bands" "196 240 240" "$(pixel_at $((3 + 28 + 39 + 40)) "$band_y")"
  move_pointer_to "$band_x" "$band_y"
  check "after maximize: the window is where it was" "$band_x $band_y" "$(pointer_in_window)"
else
  check "a click on the maximize button asks for maximized" "set_maximized" "none"
fi

xdotool key Escape
exit_status_into "$app_pid" 3
app_pid=""
check "Esc ends the program with status 0" "0" "$status"

if [ "$failures" -ne 0 ]; then
  echo "--- weston"; cat "$compositor_log"
  echo "--- program (protocol log, last 60 lines)"; tail -60 "$log"
  echo "Totals: ${passes} passed, ${failures} failed"
  exit 1
fi
echo "Totals: ${passes} passed, 0 failed"
