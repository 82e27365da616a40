# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the real-window tests of tavrel.exe under Wine: one Wine
# session, the probe's questions, bounded waits and screenshots.
#   window_checks_start <tavrel.exe> <window_probe.exe> <screenshot dir> [session options]
#   ask QUESTION...            the probe's answer lines
#   answer QUESTION            one answer, without the question's name
#   wait_answer <s> <expected> QUESTION
#                              asks until the answer is <expected>, for up to
#                              <s> seconds; prints the last answer
#   start_tavrel               starts the program, waits for its window; sets
#                              app_pid, cx, cy (client area's top-left on
#                              the screen) and xwindow (its X window)
#   screenshot <name>          the whole screen into <dir>/<name>.png
# Checks print through tests/checks.sh.

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/../../scripts/wine_session.sh"
source "$here/../checks.sh"

window_checks_start() {
  tavrel_exe="$1"
  probe_exe="$2"
  screenshot_dir="$3"
  shift 3
  require_wine
  trap 'stop_wine_session' EXIT
  start_wine_session "$@" || { echo "FAIL!  : the Wine session did not start"; exit 1; }
}

ask() { wine_output "$probe_exe" "$@"; }

# strip_answer QUESTION LINE: the answer without the question's words,
# which it repeats before its own.
strip_answer() {
  case "$1" in
    place:* | text:* | checked:* | contrast:*) sed -E 's/^[a-z]+ [a-z0-9_]+ ?//' <<<"$2" ;;
    pixel:*) sed -E 's/^pixel [0-9-]+ [0-9-]+ //' <<<"$2" ;;
    syscolor:*) sed -E 's/^syscolor [0-9]+ //' <<<"$2" ;;
    at:*) sed -E 's/^at [a-z0-9_]+ [0-9-]+ [0-9-]+ //' <<<"$2" ;;
    *) sed -E 's/^[a-z]+ ?//' <<<"$2" ;;
  esac
}

answer() {
  strip_answer "$1" "$(ask "$1")"
}

# answers QUESTION...: the answers to questions of one line each, one line
# per question in order, from a single run of the probe (each run is a
# Wine process start, which on a loaded machine takes a second or more).
answers() {
  local questions=("$@") line i=0
  while IFS= read -r line; do
    strip_answer "${questions[i]}" "$line"
    i=$((i + 1))
  done < <(ask "$@")
}

wait_answer() {
  local seconds="$1" expected="$2" question="$3" seen deadline
  deadline=$((SECONDS + seconds))
  while :; do
    seen="$(answer "$question")"
    [ "$seen" = "$expected" ] && break
    [ "$SECONDS" -ge "$deadline" ] && break
    sleep 0.2
  done
  printf '%s' "$seen"
}

start_tavrel() {
  local line deadline
  wine_start "$tavrel_exe"
  app_pid=$wine_pid
  # A first start in a new prefix takes a while on a loaded machine.
  deadline=$((SECONDS + 90))
  while :; do
    line="$(ask window | grep '^client ')"
    [ -n "$line" ] && break
    if ! kill -0 "$app_pid" 2>/dev/null; then
      wait "$app_pid"
      echo "FAIL!  : tavrel.exe ended with status $? before it showed a window \"Tavrelv1.2\" of class TavrelMainWindow"
      wine_session_report
      exit 1
    fi
    if [ "$SECONDS" -ge "$deadline" ]; then
      echo "FAIL!  : tavrel.exe showed no window \"Tavrelv1.2\" of class TavrelMainWindow within 90 s"
      wine_session_report
      exit 1
    fi
    sleep 0.3
  done
  read -r _ cx cy _ <<<"$line"
  xwindow=""
  for _ in $(seq 100); do
    xwindow="$(xdotool search --onlyvisible --name '^Tavrelv1\.2$' 2>/dev/null | head -1)"
    [ -n "$xwindow" ] && break
    sleep 0.1
  done
  # Let the first paint finish before pixels are read.
  sleep 1
}

# Makes the window the active one, so that keys reach it (up to 5 s).
activate_tavrel() {
  for _ in $(seq 50); do
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$xwindow" ] && return 0
    xdotool windowactivate "$xwindow" 2>/dev/null
    sleep 0.1
  done
  return 1
}

# A left click at a screen point, as a user makes it.
click_at() {
  xdotool mousemove --sync "$1" "$2"
  sleep 0.1
  xdotool click 1
}

# A click in the middle of a control, where the window really put it.
click_control() {
  local l t w h
  read -r l t w h <<<"$(answer "place:$1" | sed -E 's/.*screen //')"
  [ -n "$h" ] || { echo "FAIL!  : no control $1 to click"; return 1; }
  click_at "$((l + ${2:-$((w / 2))}))" "$((t + h / 2))"
}

screenshot() {
  mkdir -p "$screenshot_dir"
  xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >"$screenshot_dir/$1.png" 2>/dev/null ||
    echo "note: no screenshot $1 (netpbm missing?)"
}

# Waits up to <seconds> for the program to end; sets `status` (or "timeout").
wait_for_end() {
  exit_status_into "$app_pid" "$1"
}

# The open pop-up menu as the user sees it. Sets menu_left, menu_top,
# menu_width, menu_height, items_top (the first item's top row: the first
# row of the item background (249, 248, 247) down the middle of the menu),
# items_bottom, column_left (where the swatch column's gradient starts,
# (227, 239, 255), on the first item's second row), swatches (one line per
# swatch down the column's middle: top bottom R G B), pitch (distance
# between swatch tops) and items (how many items of that height the column
# holds). A pop-up window is on the screen before its items are drawn
# there, and one opened by keys still moves its highlight: the reading is
# taken again until it is complete and two in a row agree. Returns 1,
# saying what it saw last, when none is within <seconds>.
read_menu() {
  local seconds="${1:-30}" deadline reading confirm
  deadline=$((SECONDS + seconds))
  menu_seen=""
  while :; do
    if reading="$(read_menu_once)"; then
      # The same pop-up, its swatch column unchanged, once more.
      confirm="$(ask menu "$(sed -n 's/^column_question //p' <<<"$reading")")"
      [ "$confirm" = "$(sed -n 's/^seen //p' <<<"$reading")" ] && break
    fi
    if [ "$SECONDS" -ge "$deadline" ]; then
      menu_seen="$(sed -n "s/^set menu_seen='\\(.*\\)'\$/\\1/p" <<<"$reading")"
      [ -n "$menu_seen" ] || menu_seen="$(head -1 <<<"$reading")"
      echo "note: no fully drawn pop-up within $seconds s; last reading:"
      grep -v '^set \|^seen \|^column_question ' <<<"$reading"
      return 1
    fi
    sleep 0.1
  done
  eval "$(sed -n 's/^set //p' <<<"$reading")"
  swatches="$(sed -n 's/^swatch //p' <<<"$reading")"
}

# One reading of the pop-up's pixels: "set name=value" lines and "swatch"
# lines for read_menu, or notes and status 1 when a part is not there (yet).
read_menu_once() {
  local line runs
  line="$(answer menu)"
  if [ "$line" = none ] || [ -z "$line" ]; then
    echo "no pop-up: ${line:-no answer}"
    return 1
  fi
  echo "set menu_seen='$line'"
  local m_left m_top m_width m_height
  read -r m_left m_top m_width m_height _ <<<"$line"
  local mid=$((m_left + m_width / 2)) bottom=$((m_top + m_height - 1))
  runs="$(ask "runs:$mid,$m_top,$mid,$bottom")"
  # An item's middle is its plain background, or on the highlighted item
  # (maybe the first or the last) its frame at the top and bottom edges.
  local item_row='($4 == 249 && $5 == 248 && $6 == 247) || ($4 == 0 && $5 == 0 && $6 == 128)'
  local i_top i_bottom
  i_top="$(awk "$item_row {print \$2; exit}" <<<"$runs")"
  i_bottom="$(awk "$item_row {b = \$3} END {print b}" <<<"$runs")"
  if [ -z "$i_top" ]; then
    echo "note: no item background (249, 248, 247) down the menu's middle; saw:"; echo "$runs"
    return 1
  fi
  # The gradient's left edge on a row of a plain item: the first item's, or
  # the last's where the first is highlighted.
  local row c_left=""
  for row in $((i_top + 2)) $((i_bottom - 2)); do
    runs="$(ask "runs:$m_left,$row,$((m_left + m_width - 1)),$row")"
    c_left="$(awk '$4 == 227 && $5 == 239 && $6 == 255 {print $2; exit}' <<<"$runs")"
    [ -n "$c_left" ] && break
  done
  if [ -z "$c_left" ]; then
    echo "note: no swatch column gradient starting at (227, 239, 255) on the first item's row; saw:"; echo "$runs"
    return 1
  fi
  local c_runs gradient found column_question="runs:$((c_left + 11)),$i_top,$((c_left + 11)),$i_bottom"
  c_runs="$(ask "$column_question" "pixel:$((c_left + 11)),$row")"
  gradient="$(strip_answer pixel: "$(grep '^pixel ' <<<"$c_runs")")"
  c_runs="$(grep '^runs ' <<<"$c_runs")"
  # What read_menu asks again to see that the pop-up has settled.
  echo "column_question $column_question"
  sed 's/^/seen /' <<<"menu $line"$'\n'"$c_runs"
  # Swatches: the runs that are not the gradient's colour there and have
  # the height most of them share (a highlighted item's background above
  # and below its swatch is also not the gradient, but of other heights).
  found="$(awk -v g="$gradient" '($4 " " $5 " " $6) != g {print $2, $3, $4, $5, $6}' <<<"$c_runs" |
    awk '{h[NR] = $2 - $1; line[NR] = $0; n[$2 - $1]++}
         END {for (k in n) if (n[k] > best) {best = n[k]; mode = k}
              for (i = 1; i <= NR; i++) if (h[i] == mode) print line[i]}')"
  local first second
  first="$(sed -n 1p <<<"$found" | awk '{print $1}')"
  second="$(sed -n 2p <<<"$found" | awk '{print $1}')"
  if [ -z "$second" ] || [ $((second - first)) -le 0 ]; then
    echo "note: fewer than two swatches in the column; saw:"; echo "$c_runs"
    return 1
  fi
  echo "set menu_left=$m_left menu_top=$m_top menu_width=$m_width menu_height=$m_height"
  echo "set items_top=$i_top items_bottom=$i_bottom column_left=$c_left row=$row"
  echo "set pitch=$((second - first)) items=$(((i_bottom - i_top + 1) / (second - first)))"
  sed 's/^/swatch /' <<<"$found"
}

# The middle of item <k> (1 for the first) of the read menu, right of the
# swatch column.
item_point() {
  echo "$((column_left + 40)) $((items_top + ($1 - 1) * pitch + pitch / 2))"
}

# Colour of item <k>'s background just right of the swatch column, in its
# second row (above any text).
item_background() {
  answer "pixel:$((column_left + 24)),$((items_top + ($1 - 1) * pitch + 1))"
}

# Waits up to <seconds> until item <k>'s background is the highlight
# (255, 238, 194) blended at 220/255 over (249, 248, 247), that is about
# (254, 239, 201), or, with "plain", the unhighlighted (249, 248, 247).
# Prints "yes" or what it saw last.
wait_item() {
  local seconds="$1" k="$2" want="254 239 201" seen deadline
  [ "${3:-}" = plain ] && want="249 248 247"
  deadline=$((SECONDS + seconds))
  while :; do
    seen="$(item_background "$k")"
    [ "$(near "$seen" "$want" 3)" = yes ] && { echo yes; return; }
    [ "$SECONDS" -ge "$deadline" ] && { echo "$seen"; return; }
    sleep 0.2
  done
}

# "yes" when two colours "R G B" differ by at most <d> in every channel.
near() {
  local a b d="$3"
  read -r -a a <<<"$1"
  read -r -a b <<<"$2"
  [ "${#a[@]}" = 3 ] && [ "${#b[@]}" = 3 ] || { echo no; return; }
  for i in 0 1 2; do
    local diff=$((a[i] - b[i]))
    [ "${diff#-}" -le "$d" ] || { echo no; return; }
  done
  echo yes
}

totals() {
  echo "Totals: $passes passed, $failures failed"
  if [ "$failures" -ne 0 ]; then
    if kill -0 "${app_pid:-0}" 2>/dev/null; then
      wine_session_report "${xwindow:-}" | tail -n 30
    else
      wine_session_report | tail -n 30
    fi
    exit 1
  fi
  exit 0
}

# Each control's place at 96 DPI as the window shows it: name, then left,
# top, width and height in its parent's client area.
places_at_96_dpi() {
  cat <<'PLACES'
group_box 28 16 344 288
type_label 40 15 120 24
four_bands 96 41 48 24
five_bands 186 41 56 24
colour_label 40 68 120 24
body 39 99 256 72
band1 35 1 25 70
band2 75 1 25 70
band3 115 1 25 70
band4 155 1 25 70
band5 195 1 25 70
lead_wire 21 131 294 6
result_label 40 188 120 24
result_box 38 219 256 48
credits 100 312 220 42
PLACES
}
