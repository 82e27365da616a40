#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program, started and closed as a user does, in its own X server
# with openbox and a session bus (a desktop has one; without it Qt would
# start a bus of its own through dbus-launch, which outlives the program):
#   exit_cleanly.sh <tavrel> <close> <check> <leak tool> <source dir> [valgrind suppressions]
# close:  escape        Esc in the window
#         close-button  a click on the close button of openbox's caption bar,
#                       which sends the window WM_DELETE_WINDOW
# check:  leaks         under <leak tool> (valgrind, or lsan for a build with
#                       AddressSanitizer): status 0 and nothing definitely
#                       lost whose stack runs through our code
#         release-once  under gdb: status 0 and tavrel::ReleaseBandColorTable
#                       entered exactly once
set -uo pipefail

program="$1"
close="$2"
check="$3"
leak_tool="$4"
source_dir="$5"
valgrind_suppressions="${6:-}"
workdir="$(mktemp -d)"

source "$source_dir/scripts/x11_session.sh"
cleanup() {
  [ -n "${run_pid:-}" ] && kill "$run_pid" 2>/dev/null
  stop_x11_session
  rm -rf "$workdir"
}
trap cleanup EXIT

source "$source_dir/tests/checks.sh"

finish() {
  if [ "$failures" -ne 0 ]; then
    echo "--- program output"; cat "$workdir/out"
  fi
  echo "Totals: ${passes} passed, ${failures} failed"
  [ "$failures" -eq 0 ]
  exit
}

# ---- the desktop: Xvfb on a free display, openbox, a session bus ----
start_x11_session 1280x1024 || exit 1

# ---- start the program under the chosen tool ----
case "$check:$leak_tool" in
  leaks:valgrind)
    # Deep stacks, so that a leak made on behalf of our code shows it, and
    # full paths, so that our sources can be told from others.
    vg_options=(--leak-check=full --show-leak-kinds=definite,indirect --num-callers=60
                --fullpath-after= --log-file="$workdir/leaks")
    [ -n "$valgrind_suppressions" ] && vg_options+=(--suppressions="$valgrind_suppressions")
    valgrind "${vg_options[@]}" "$program" </dev/null >"$workdir/out" 2>&1 &
    ;;
  leaks:lsan)
    # exitcode=0 keeps the program's own status; the report goes to a file.
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
      LSAN_OPTIONS="exitcode=0:log_path=$workdir/leaks:malloc_context_size=60:suppressions=$source_dir/tests/lsan.supp:print_suppressions=1" \
      "$program" </dev/null >"$workdir/out" 2>&1 &
    ;;
  release-once:*)
    # LeakSanitizer cannot run under a debugger; the leaks are the other test's job.
    cat >"$workdir/count.gdb" <<'EOF'
set pagination off
set confirm off
set breakpoint pending on
break tavrel::ReleaseBandColorTable
commands
silent
printf "@@ release entered\n"
bt 4
continue
end
run
printf "@@ exit status %d\n", $_exitcode
EOF
    ASAN_OPTIONS=detect_leaks=0 gdb -batch -nx -x "$workdir/count.gdb" "$program" \
      </dev/null >"$workdir/out" 2>&1 &
    ;;
  *)
    echo "usage: $0 <tavrel> <escape|close-button> <leaks|release-once> <valgrind|lsan> <source dir> [suppressions]"
    exit 2
    ;;
esac
run_pid=$!

# Under valgrind the window takes several seconds to appear.
window="$(timeout 180 xdotool search --sync --onlyvisible --name '^Tavrelv1\.2$' 2>/dev/null | head -1)"
if [ -z "$window" ]; then
  check "the window appears" "a window" "none"
  x11_session_report
  finish
fi

# The frame that openbox put around the window. Under load openbox may
# frame it only after it has been mapped, so wait for the frame extents.
frame_of_window() {
  local root parent
  root="$(xwininfo -root | awk '/Window id:/ {print $4}')"
  for _ in $(seq 300); do
    parent="$(xwininfo -children -id "$window" | awk '/Parent window id:/ {print $4}')"
    if [ -n "$parent" ] && [ "$parent" != "$root" ] &&
      xprop -id "$window" _NET_FRAME_EXTENTS | grep -q '='; then
      echo "$parent"
      return
    fi
    sleep 0.1
  done
}

# The close button: the rightmost of the small square buttons in the
# caption bar of the frame (openbox's default title layout ends with the
# close button). Prints its left, top and width.
close_button() { # close_button <frame>
  xwininfo -tree -id "$1" | awk '$1 ~ /^0x/ {print $1}' | while read -r id; do
    xwininfo -id "$id" | awk '
      /Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
      /Width:/ {w=$NF} /Height:/ {h=$NF} /Map State:/ {state=$NF}
      END { if (state == "IsViewable" && w == h && w >= 8 && w <= 32) print x, y, w }'
  done | sort -n | tail -1
}

status="timeout" # the program's, once it has ended
case "$close" in
  escape)
    # Esc once openbox has made the window the active one, again while the
    # program goes on (it ends at the first Esc it reads); two minutes at
    # the least, four at the most.
    escape_until_ended "$run_pid" 24
    status="$escape_status"
    if [ "$escape_active" != yes ]; then
      check "the window takes the focus" "the focus" "never within two minutes"
      finish
    fi
    ;;
  close-button)
    check "the window takes WM_DELETE_WINDOW" "1" \
      "$(xprop -id "$window" WM_PROTOCOLS | grep -c WM_DELETE_WINDOW)"
    frame="$(frame_of_window)"
    if [ -z "$frame" ]; then
      check "openbox frames the window" "a frame" "none"
      x11_session_report "$window"
      finish
    fi
    # Wait until the window has settled at its final size: the button moves
    # with the frame's right edge while the program fits its client.
    button=""
    for _ in $(seq 60); do
      now="$(close_button "$frame")"
      [ -n "$now" ] && [ "$now" == "$button" ] && break
      button="$now"
      sleep 0.5
    done
    if [ -z "$button" ]; then
      check "the caption bar has a close button" "a button" "none"
      echo "--- the frame"; xwininfo -tree -id "$frame"
      finish
    fi
    read -r bx by bw <<<"$button"
    xdotool mousemove "$((bx + bw / 2))" "$((by + bw / 2))" click 1
    ;;
esac

# The tool ends with the program; its status is the program's for valgrind
# and LeakSanitizer, gdb reports the program's separately.
[ "$status" = timeout ] && exit_status_into "$run_pid" 120
run_pid=""
if [ "$status" == "timeout" ]; then
  check "closing by ${close} ends the program" "ended" "still running after 120 s"
  finish
fi

ours="tavrel::|${source_dir}/(ui|app|eval)/"
memcheck_errors='^==[0-9]+== (Invalid|Conditional|Syscall param|Use of uninitialised|Mismatched|Source and destination)'

case "$check:$leak_tool" in
  leaks:valgrind)
    check "closing by ${close} ends the program with status 0" "0" "$status"
    # Each loss record runs from its heading to the next empty line.
    awk '/are definitely lost in loss record/ {keep=1} keep {print} keep && /^==[0-9]+== *$/ {keep=0}' \
      "$workdir/leaks" >"$workdir/definite"
    awk -v ours="$ours" '
      /are definitely lost in loss record/ {record=$0; hit=0; next}
      record != "" && $0 ~ ours {hit=1}
      record != "" && /^==[0-9]+== *$/ {if (hit) print record; record=""}' \
      "$workdir/leaks" >"$workdir/ours"
    echo "--- valgrind"
    grep -E "definitely lost:|indirectly lost:|possibly lost:|still reachable:|suppressed:|ERROR SUMMARY" "$workdir/leaks" | sed 's/^==[0-9]*== *//'
    if grep -qE "$memcheck_errors" "$workdir/leaks"; then
      echo "--- other memcheck findings (not judged here)"
      grep -E "$memcheck_errors" "$workdir/leaks" | sed 's/^==[0-9]*== *//' | sort | uniq -c
    fi
    if [ -s "$workdir/definite" ] && [ ! -s "$workdir/ours" ]; then
      echo "--- definitely lost, not through our code"; cat "$workdir/definite"
    fi
    check "nothing definitely lost through our code" "0" "$(wc -l <"$workdir/ours")"
    [ -s "$workdir/ours" ] && cat "$workdir/definite"
    ;;
  leaks:lsan)
    check "closing by ${close} ends the program with status 0" "0" "$status"
    cat "$workdir"/leaks.* >"$workdir/report" 2>/dev/null
    awk -v ours="$ours" '
      /^Direct leak of/ {record=$0; hit=0; next}
      /^Indirect leak of/ {record=""; next}
      record != "" && $0 ~ ours {hit=1}
      record != "" && /^ *$/ {if (hit) print record; record=""}' \
      "$workdir/report" >"$workdir/ours"
    echo "--- LeakSanitizer"
    if [ -s "$workdir/report" ]; then
      cat "$workdir/report"
    else
      echo "no leaks reported"
    fi
    check "nothing definitely lost through our code" "0" "$(wc -l <"$workdir/ours")"
    ;;
  release-once:*)
    check "closing by ${close} ends the program with status 0" "0" \
      "$(sed -n 's/^@@ exit status \([0-9-]*\)$/\1/p' "$workdir/out")"
    check "ReleaseBandColorTable runs once at exit" "1" "$(grep -c '^@@ release entered$' "$workdir/out")"
    echo "--- where it ran"; grep -A4 '^@@ release entered$' "$workdir/out" | grep '^#'
    ;;
esac
finish
