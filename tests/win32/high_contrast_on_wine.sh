#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The calculator's window under Wine with a high-contrast colour scheme
# (white text on black, as Windows' High Contrast Black): every text the
# window shows must read at 4.5:1 or better against the background it is
# drawn on, measured from the screen's pixels.
#   high_contrast_on_wine.sh <tavrel.exe> <window_probe.exe> <screenshot dir>
set -uo pipefail
source "$(dirname "$0")/window_checks.sh"
window_checks_start "$1" "$2" "$3" high-contrast

start_tavrel
check "the scheme is in force: button face" "0 0 0" "$(answer syscolor:15)"
# Fill the result box: Ctrl+5 opens the pop-up at band 5, Enter keeps its
# colour.
activate_tavrel || echo "note: the window did not become the active one"
xdotool key ctrl+5
if read_menu 30; then
  xdotool key Return
else
  click_control five_bands 8
fi
check "result box filled" "123Ω±0.5%" "$(wait_answer 10 "123Ω±0.5%" text:result_box)"
sleep 0.5
screenshot window_high_contrast

# A text's pixels: the commonest colour is the background; the text is
# there when at least <n> pixels stand at 4.5:1 or more against it, and
# its colour is the one that stands out most. Parts are left top width
# height in the control; none means the whole control.
while read -r what name part n; do
  question="contrast:$name"
  [ "$part" != none ] && question="contrast:$name:$part"
  read -r _ bg_r bg_g bg_b _ fg_r fg_g fg_b _ ratio _ strong <<<"$(answer "$question")"
  seen="text pixels ${strong:-0}, best ratio ${ratio:-none} (${fg_r:-?} ${fg_g:-?} ${fg_b:-?} on ${bg_r:-?} ${bg_g:-?} ${bg_b:-?})"
  verdict="$(awk -v r="${ratio:-0}" -v s="${strong:-0}" -v n="$n" 'BEGIN { print (r >= 4.5 && s >= n) ? "yes" : "no" }')"
  [ "$verdict" = yes ] && seen="reads at 4.5:1 or better"
  check "$what" "reads at 4.5:1 or better" "$seen"
done <<'TEXTS'
group_box_caption_Tavrel group_box 8,0,50,16 20
点击选择电阻类型 type_label none 40
四环 four_bands 18,0,30,24 20
五环 five_bands 18,0,38,24 20
点击选择电阻颜色 colour_label none 40
当前颜色的电阻值为 result_label none 40
result_box_123Ω±0.5% result_box 3,3,250,42 40
credits credits 0,0,220,20 40
credits_link_运行库许可证 credits 110,20,110,22 20
TEXTS

activate_tavrel
xdotool key Escape
wait_for_end 30
check "Esc: the program ends with status 0" "0" "$status"
totals
