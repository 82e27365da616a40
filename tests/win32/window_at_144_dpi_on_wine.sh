#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The calculator's window under Wine at 144 DPI (LogPixels 144, 150 %): the
# window and everything in it one and a half times as large, the outer
# size 611 × 581 (407 × 1.5 = 610.5 and 387 × 1.5 = 580.5, rounded half
# up, as MulDiv rounds) centred on 1920 × 1080 at (654, 249), the drawing's
# colours at the scaled places, and a colour choice through the pop-up.
#   window_at_144_dpi_on_wine.sh <tavrel.exe> <window_probe.exe> <screenshot dir>
set -uo pipefail
source "$(dirname "$0")/window_checks.sh"
window_checks_start "$1" "$2" "$3" dpi=144

# v × 144 / 96 rounded half up.
scaled() { echo $(((${1} * 144 + 48) / 96)); }

start_tavrel
check "outer place and size at 144 DPI" "654 249 611 581" "$(ask window | grep '^outer ' | cut -d' ' -f2-)"
check "the window's DPI" "144" "$(ask window | grep '^dpi ' | cut -d' ' -f2-)"
screenshot window_144_dpi

# Places at 96 DPI (left top width height, in the parent's client area),
# each number scaled by 1.5; a pixel of rounding either way is allowed,
# since left and right edges may be scaled apart.
while read -r name l t w h; do
  expected="$(scaled "$l") $(scaled "$t") $(scaled "$w") $(scaled "$h")"
  seen="$(answer "place:$name" | sed -E 's/^shown=[01] parent //; s/ screen.*//')"
  verdict="$(awk -v e="$expected" -v s="$seen" 'BEGIN {
    n = split(e, a, " "); m = split(s, b, " "); if (n != m) { print "no"; exit }
    for (i = 1; i <= n; i++) { d = a[i] - b[i]; if (d > 1 || d < -1) { print "no"; exit } }
    print "yes" }')"
  [ "$verdict" = yes ] && seen="$expected"
  check "place of $name, scaled (within a pixel)" "$expected" "$seen"
done < <(places_at_96_dpi)

# Colours at the scaled middles of the bands and beside them on the body.
body_x=$((cx + $(scaled 28) + $(scaled 39))) body_y=$((cy + $(scaled 16) + $(scaled 99)))
while read -r what x y colour; do
  check "colour of $what" "$colour" "$(answer "pixel:$((body_x + $(scaled "$x"))),$((body_y + $(scaled "$y"))))")"
done <<'PIXELS'
band_1_brown 47 36 128 0 0
band_2_red 87 36 255 0 0
band_3_orange 127 36 255 128 0
band_4_black 167 36 0 0 0
band_5_green 207 36 0 255 0
body_left_of_band_1 20 36 196 240 240
body_between_bands_1_and_2 67 36 196 240 240
body_right_of_band_5 240 36 196 240 240
PIXELS
check "result box is white" "255 255 255" \
  "$(answer "pixel:$((cx + $(scaled 28) + $(scaled 166))),$((cy + $(scaled 16) + $(scaled 243)))")"
read -r _ _ _ _ _ _ _ _ _ ratio _ strong <<<"$(answer contrast:colour_label)"
check "colour label shows its text" "yes" "$([ "${strong:-0}" -ge 40 ] && echo yes || echo "no (${strong:-0} text pixels)")"

# The credits' ink ends above row 517.5 of the client area (345 × 1.5),
# the last that a caption bar of 41 pixels at 96 DPI, 61.5 here, leaves.
read -r _ _ _ _ ink_bottom _ _ <<<"$(ask inkrows:credits)"
check "credits' ink ends by row 516, above what a 61.5-pixel caption leaves" "yes" \
  "$([ "${ink_bottom:-client}" != client ] && [ "$ink_bottom" -le 516 ] && echo yes || echo "ink to row ${ink_bottom:-?}")"

click_control band5
eval "$(xdotool getmouselocation --shell)"
if read_menu 30; then
  screenshot popup_144_dpi
  # 3 pixels at 96 DPI, scaled like every other distance: 4.5, rounded to 5.
  check "pop-up's top-left at the cursor + (3, 3) scaled" "$((X + 5)) $((Y + 5))" "$menu_left $menu_top"
  check "thirteen items in the pop-up" "13" "$items"
  # Items as high as the taller of the swatch (16, scaled: 24) and the menu
  # font's text, plus 8 scaled (12); the text 27 scaled (41) pixels in.
  read -r _ text_height _ ink_from <<<"$(answer "menutext:棕色")"
  check "items' height: max(24, the menu font's $text_height) + 12" \
    "$(((text_height > 24 ? text_height : 24) + 12))" "$pitch"
  ink="$(answer "ink:$((column_left + 33)),$((items_top + 1)),120,$((pitch - 2))")"
  check "item 棕色's text starts 41 pixels in" "41" "$((ink - column_left - ink_from))"
  check "first swatch is 棕色's" "136 0 21" "$(sed -n 1p <<<"$swatches" | cut -d' ' -f3-)"
  read -r ix iy <<<"$(item_point 11)"
  click_at "$ix" "$iy"
  check "band 5 → 金色: result" "123Ω±5%" "$(wait_answer 10 "123Ω±5%" text:result_box)"
  check "band 5 → 金色: band 5 painted gold" "216 216 0" "$(answer at:band5:18,52)"
else
  check "pop-up after a press on band 5" "open" "${menu_seen:-nothing}"
fi

click_control four_bands 12
check "四环: result" "12Ω±5%" "$(wait_answer 10 "12Ω±5%" text:result_box)"
check "四环: band left edges, scaled (50 95 140 185)" "$(scaled 50) $(scaled 95) $(scaled 140) $(scaled 185)" \
  "$(for b in 1 2 4 5; do answer "place:band$b" | awk '{print $3}'; done | paste -sd' ')"

activate_tavrel || echo "note: the window did not become the active one"
xdotool key Escape
wait_for_end 30
check "Esc: the program ends with status 0" "0" "$status"
totals
