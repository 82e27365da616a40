#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The calculator's window under Wine, as a user meets it on a 1920 × 1080
# screen at 96 DPI: its frame, the places and colours of the drawing read
# from the screen, the colour pop-up, choices by mouse and by keys, the
# band-count buttons, and the three ways to close it (Esc, the window
# manager's close, WM_CLOSE), each ending with status 0.
#   window_on_wine.sh <tavrel.exe> <window_probe.exe> <screenshot dir>
set -uo pipefail
source "$(dirname "$0")/window_checks.sh"
window_checks_start "$1" "$2" "$3"

start_tavrel

# --- The window ---------------------------------------------------------
outer="$(ask window | grep '^outer ' | cut -d' ' -f2-)"
check "outer place and size, centred on 1920 x 1080" "756 346 407 387" "$outer"
check "frame: caption and window menu, no minimise, maximise or sizing border" \
  "caption=yes sysmenu=yes minimizebox=no maximizebox=no thickframe=no visible=yes" \
  "$(ask window | grep '^style ' | cut -d' ' -f2-)"
check "caption text" "Tavrelv1.2" "$(ask window | grep '^caption ' | cut -d' ' -f2-)"
# The keys start in the first group in Tab order, at its checked button 五环.
check "focus at start: 五环" "five_bands" "$(wait_answer 10 five_bands focus)"
screenshot window_default

# --- Places, in the parent's client coordinates ---------------------------
# name  expected left top width height
places="$(places_at_96_dpi)"
mapfile -t seen < <(answers $(awk '{print "place:" $1}' <<<"$places"))
i=0
while read -r name place; do
  check "place of $name" "shown=1 parent $place" "$(sed 's/ screen.*//' <<<"${seen[i]}")"
  i=$((i + 1))
done <<<"$places"

# --- Colours read from the screen ----------------------------------------
# Points in the window's client area: the group box at (28, 16), the body
# at (39, 99) in it, the bands' middles 12 right and 35 below their corner.
face="$(answer syscolor:15)"
body_x=$((cx + 28 + 39)) body_y=$((cy + 16 + 99))
pixels="$(cat <<'PIXELS'
band_1_brown 47 36 128 0 0
band_2_red 87 36 255 0 0
band_3_orange 127 36 255 128 0
band_4_black 167 36 0 0 0
band_5_green 207 36 0 255 0
body_left_of_band_1 20 36 196 240 240
body_between_bands_1_and_2 67 36 196 240 240
body_right_of_band_5 240 36 196 240 240
body_outline_left_edge 0 36 0 0 0
body_outline_top_edge 128 0 0 0 0
body_outline_bottom_edge 128 71 0 0 0
body_corner_outside_the_outline 0 0 196 240 240
PIXELS
)"
mapfile -t seen < <(answers $(awk -v x="$body_x" -v y="$body_y" '{print "pixel:" x + $2 "," y + $3}' <<<"$pixels"))
i=0
while read -r what x y colour; do
  check "colour of $what" "$colour" "${seen[i]}"
  i=$((i + 1))
done <<<"$pixels"
wire_rows="128 170 212 255 213 171"
for stub in "left:$((cx + 28 + 30))" "right:$((cx + 28 + 305))"; do
  x="${stub#*:}"
  seen="$(ask "runs:$x,$((cy + 16 + 131)),$x,$((cy + 16 + 136))" | awk '$4 == $5 && $5 == $6 {printf "%s%d", s, $4; s = " "; for (i = $2; i < $3; i++) printf " %d", $4; next} {printf "%s(%d,%d,%d)", s, $4, $5, $6; s = " "}')"
  check "lead wire's ${stub%%:*} stub, rows top to bottom" "$wire_rows" "$seen"
done
check "lead wire hidden under the body" "196 240 240" "$(answer "pixel:$((body_x + 20)),$((cy + 16 + 133))")"
check "result box is white" "255 255 255" "$(answer "pixel:$((cx + 28 + 38 + 128)),$((cy + 16 + 219 + 24))")"
for label in type_label colour_label result_label; do
  read -r _ bg_r bg_g bg_b _ fg_r fg_g fg_b _ ratio _ strong <<<"$(answer "contrast:$label")"
  check "$label's background is the button face" "$face" "$bg_r $bg_g $bg_b"
  check "$label's text is black" "0 0 0" "$fg_r $fg_g $fg_b"
  check "$label shows text" "yes" "$([ "${strong:-0}" -ge 20 ] && echo yes || echo "no (${strong:-0} text pixels)")"
done

# The credits' ink, in the client area's rows: above its last row, and
# above row 345, the last that a 41-pixel caption bar leaves of the 387.
read -r _ _ _ ink_top ink_bottom _ client_rows <<<"$(ask inkrows:credits)"
check "credits' ink within the panel (rows 312 to 353)" "yes" \
  "$([ "${ink_top:-none}" != none ] && [ "$ink_top" -ge 312 ] && [ "$ink_bottom" -le 353 ] && echo yes || echo "rows ${ink_top:-?} to ${ink_bottom:-?}")"
check "credits' ink ends above the client's last row" "yes" \
  "$([ "${ink_bottom:-none}" != none ] && [ "$ink_bottom" -lt $((client_rows - 1)) ] && echo yes || echo "ink to row ${ink_bottom:-?} of $client_rows")"
check "credits' ink ends by row 344, above what a 41-pixel caption leaves" "yes" \
  "$([ "${ink_bottom:-none}" != none ] && [ "$ink_bottom" -le 344 ] && echo yes || echo "ink to row ${ink_bottom:-?}")"

# --- State at start --------------------------------------------------------
check "result box empty at start" "" "$(answer text:result_box)"
check "五环 checked at start" "1" "$(answer checked:five_bands)"
check "四环 unchecked at start" "0" "$(answer checked:four_bands)"

# --- The pop-up ------------------------------------------------------------
click_control band5
eval "$(xdotool getmouselocation --shell)"
if read_menu 30; then
  screenshot popup_open
  check "pop-up's top-left at the cursor + (3, 3)" "$((X + 3)) $((Y + 3))" "$menu_left $menu_top"
  check "thirteen items in the pop-up" "13" "$items"
  check "swatches down the column, top to bottom" \
    "136 0 21|237 27 36|255 127 38|254 242 0|35 177 77|63 71 204|163 73 163|127 127 127|255 255 255|0 0 0|255 201 13|227 227 227" \
    "$(awk '{printf "%s%s %s %s", s, $3, $4, $5; s = "|"}' <<<"$swatches")"
  check "every swatch 16 pixels high, items equally high" "16 16 16 16 16 16 16 16 16 16 16 16 / $pitch" \
    "$(awk '{printf "%s%d", s, $2 - $1 + 1; s = " "}' <<<"$swatches") / $(awk 'NR > 1 {d = $1 - p; if (d != q && NR > 2) bad = 1; q = d} {p = $1} END {print bad ? "uneven" : q}' <<<"$swatches")"
  check "no swatch on the last item (无色*)" "yes" \
    "$(awk -v t="$((items_top + 12 * pitch))" '$1 >= t {found = 1} END {print found ? "no" : "yes"}' <<<"$swatches")"
  # Every item as high as the taller of the 16-pixel swatch and the menu
  # font's text, plus 8; its text 27 pixels in from the item's left edge
  # (the swatch column's), measured where the glyphs' ink starts, less the
  # ink's own start when the probe draws the same text from x = 0.
  read -r _ text_height _ ink_from <<<"$(answer "menutext:棕色")"
  check "items' height: max(16, the menu font's $text_height) + 8" \
    "$(((text_height > 16 ? text_height : 16) + 8))" "$pitch"
  for item in 1:棕色 13:无色*; do
    read -r _ _ _ ink_from <<<"$(answer "menutext:${item#*:}")"
    ink="$(answer "ink:$((column_left + 22)),$((items_top + (${item%%:*} - 1) * pitch + 1)),80,$((pitch - 2))")"
    check "item ${item#*:}'s text starts 27 pixels in" "27" "$((ink - column_left - ink_from))"
  done
  check "item background" "249 248 247" "$(item_background 1)"
  check "swatch column's left edge" "227 239 255" "$(answer "pixel:$column_left,$((items_top + 1))")"
  check "swatch column's right edge" "136 174 228" "$(answer "pixel:$((column_left + 21)),$((items_top + 1))")"
  check "no item highlighted under a pointer outside the menu" "249 248 247" "$(item_background 11)"
  read -r ix iy <<<"$(item_point 11)"
  click_at "$ix" "$iy"
  check "band 5 → 金色: result" "123Ω±5%" "$(wait_answer 10 "123Ω±5%" text:result_box)"
  check "band 5 → 金色: band 5 painted gold" "216 216 0" "$(answer "pixel:$((body_x + 207)),$((body_y + 36))")"
  check "menu closed after the choice" "none" "$(wait_answer 5 none menu)"
else
  check "pop-up after a press on band 5" "open" "${menu_seen:-nothing}"
fi

# Choices by mouse: band, item, the result box's text after it, and the
# band's colour on the screen (the button face for 无色*).
while read -r band item text colour; do
  [ "$colour" = face ] && colour="$face"
  click_control "band$band"
  if read_menu 30; then
    read -r ix iy <<<"$(item_point "$item")"
    click_at "$ix" "$iy"
    check "band $band → item $item: result" "$text" "$(wait_answer 10 "$text" text:result_box)"
    check "band $band → item $item: band colour" "$colour" "$(answer "at:band$band:12,35")"
    wait_answer 5 none menu >/dev/null
  else
    check "pop-up after a press on band $band" "open" "${menu_seen:-nothing}"
  fi
done <<'CHOICES'
2 13 有效数字(第二环)错误 face
2 2 123Ω±5% 255 0 0
5 5 123Ω±0.5% 0 255 0
1 1 123Ω±0.5% 128 0 0
CHOICES

# Dismissing the pop-up changes nothing.
click_control band3
if read_menu 30; then
  xdotool key Escape
  check "Esc dismisses the pop-up" "none" "$(wait_answer 5 none menu)"
  check "after dismissing: result unchanged" "123Ω±0.5%" "$(answer text:result_box)"
  check "after dismissing: band 3 still orange" "255 128 0" "$(answer at:band3:12,35)"
else
  check "pop-up after a press on band 3" "open" "${menu_seen:-nothing}"
fi

# --- Band count ------------------------------------------------------------
click_control four_bands 8
check "四环: result" "12Ω±0.5%" "$(wait_answer 10 "12Ω±0.5%" text:result_box)"
check "四环: checked" "1 0" "$(answer checked:four_bands) $(answer checked:five_bands)"
check "四环: band 3 hidden" "shown=0" "$(answer place:band3 | cut -d' ' -f1)"
check "四环: band left edges" "50 95 140 185" \
  "$(for b in 1 2 4 5; do answer "place:band$b" | awk '{print $3}'; done | paste -sd' ')"
check "四环: the body shows where band 3 was" "196 240 240" "$(answer "pixel:$((body_x + 130)),$((body_y + 36))")"
screenshot window_four_bands
click_control five_bands 8
check "五环: result" "123Ω±0.5%" "$(wait_answer 10 "123Ω±0.5%" text:result_box)"
check "五环: checked" "0 1" "$(answer checked:four_bands) $(answer checked:five_bands)"
check "五环: band left edges" "35 75 115 155 195" \
  "$(for b in 1 2 3 4 5; do answer "place:band$b" | awk '{print $3}'; done | paste -sd' ')"
check "五环: band 3 back in orange" "255 128 0" "$(answer "pixel:$((body_x + 127)),$((body_y + 36))")"

# --- Keys ------------------------------------------------------------------
activate_tavrel || echo "note: the window did not become the active one"
# Ctrl+N opens the pop-up at the Nth band with its colour's item selected;
# the arrows move the selection; Enter chooses; the focus then goes to the
# result box.
# keys, the item selected on opening, the item selected before Enter, the
# result, and the pop-up's top-left 3 pixels right of and below the band's
# centre, from the client area's corner: band N's centre is 28 + 39 +
# its left + 12 across and 16 + 99 + 1 + 35 down.
while read -r keys opened chosen text popup_x popup_y; do
  xdotool key "${keys%%,*}"
  if read_menu 30; then
    check "${keys%%,*}: pop-up 3 pixels right of and below the band's centre" \
      "$((cx + popup_x)) $((cy + popup_y))" "$menu_left $menu_top"
    check "${keys%%,*}: item $opened selected on opening" "yes" "$(wait_item 5 "$opened")"
    rest="${keys#*,}"
    for key in ${rest//,/ }; do
      [ "$key" = Return ] && break
      xdotool key "$key"
      sleep 0.3
    done
    check "$keys: item $chosen selected before Enter" "yes" "$(wait_item 5 "$chosen")"
    [ "$chosen" != "$opened" ] &&
      check "$keys: item $opened no longer selected" "yes" "$(wait_item 5 "$opened" plain)"
    screenshot popup_by_keys
    xdotool key Return
    check "$keys: result" "$text" "$(wait_answer 10 "$text" text:result_box)"
    check "$keys: focus in the result box" "result_box" "$(wait_answer 5 result_box focus)"
  else
    check "pop-up after ${keys%%,*}" "open" "${menu_seen:-nothing}"
  fi
done <<'KEYS'
ctrl+1,Down,Return 1 2 223Ω±0.5% 117 154
ctrl+4,Down,Down,Return 10 12 2.23Ω±0.5% 237 154
ctrl+5,Up,Up,Up,Up,Return 5 1 2.23Ω±1% 277 154
KEYS

# --- Closing -----------------------------------------------------------------
# Esc from the result box (where the focus is now) closes the window.
activate_tavrel
xdotool key Escape
wait_for_end 30
check "Esc: the program ends with status 0" "0" "$status"

# The window manager's close (openbox's Alt+F4 sends WM_DELETE_WINDOW).
start_tavrel
activate_tavrel || echo "note: the window did not become the active one"
xdotool key alt+F4
wait_for_end 30
check "the frame's close (Alt+F4): status 0" "0" "$status"

# WM_CLOSE, as the window menu's close sends it.
start_tavrel
ask close >/dev/null
wait_for_end 30
check "WM_CLOSE: status 0" "0" "$status"

totals
