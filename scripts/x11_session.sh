# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts and tests that need a real desktop session: starts
# a private X server (Xvfb on a free display) with the openbox window
# manager, so windows get a real frame and caption, and a session bus, as
# every desktop has (without one, each Qt program would run dbus-launch,
# which outlives it). Stops only what it started.
#   start_x11_session [<width>x<height>] [bare]   (default 1920x1080)
#   start_openbox
#   stop_x11_session
#   wait_for_program_window <pid> <seconds> [<poll interval>]
#   escape_until_ended <pid> <rounds>
#   x11_session_report [<window>]
#   outer_rectangle <window>
# `bare` leaves out openbox, for a compositor that manages the windows
# itself (weston's X11 back end, mutter --nested) and draws into the X
# server as one window.
# After start: DISPLAY, DBUS_SESSION_BUS_ADDRESS, QT_QPA_PLATFORM=xcb and a
# private XDG_RUNTIME_DIR are exported; x11_session_dir is a scratch folder.

x11_session_pids=()
x11_session_dir=""

start_x11_session() {
  local screen="${1:-1920x1080}"
  local bare="${2:-}"
  local tool
  # <command>:<the Debian package that has it>
  for tool in Xvfb:xvfb xprop:x11-utils dbus-daemon:dbus-daemon $([ "$bare" = bare ] || echo openbox:openbox); do
    command -v "${tool%%:*}" >/dev/null ||
      { echo "x11 session: ${tool%%:*} is missing (Debian package ${tool#*:}; scripts/setup.sh installs it)" >&2; return 1; }
  done
  x11_session_dir=$(mktemp -d)

  # Xvfb picks a free display and writes its number to fd 3 once it
  # accepts connections. (It skips a number whose abstract socket another
  # server holds, so a server in another mount namespace with a /tmp of its
  # own, which shares the abstract sockets, never gets the same number.)
  # -noreset: by default the server resets each time its last client
  # leaves, and refuses a client that connects during the reset ("unable
  # to open display"); before the window manager has connected, the polls
  # below are each the last client, and the window manager's own connection
  # could be the one refused, leaving the session without one.
  Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp -noreset 3>"$x11_session_dir/display" \
    >"$x11_session_dir/xvfb.log" 2>&1 &
  x11_session_pids+=($!)
  for _ in $(seq 200); do [ -s "$x11_session_dir/display" ] && break; sleep 0.05; done
  [ -s "$x11_session_dir/display" ] || { cat "$x11_session_dir/xvfb.log" >&2; echo "x11 session: Xvfb did not start" >&2; return 1; }
  export DISPLAY=":$(cat "$x11_session_dir/display")"

  if [ "$bare" != bare ]; then
    start_openbox || return 1
  fi

  dbus-daemon --session --nofork --nosyslog --print-address=4 4>"$x11_session_dir/bus" \
    >"$x11_session_dir/dbus.log" 2>&1 &
  x11_session_pids+=($!)
  for _ in $(seq 200); do [ -s "$x11_session_dir/bus" ] && break; sleep 0.05; done
  [ -s "$x11_session_dir/bus" ] || { cat "$x11_session_dir/dbus.log" >&2; echo "x11 session: dbus-daemon did not start" >&2; return 1; }
  DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$x11_session_dir/bus")
  export DBUS_SESSION_BUS_ADDRESS

  export QT_QPA_PLATFORM=xcb
  export XDG_RUNTIME_DIR="$x11_session_dir/runtime"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  unset SESSION_MANAGER
}

# Starts openbox on the session's display and waits until it manages it;
# start_x11_session does so unless `bare`, a test that wants a window
# manager to come later calls it itself. Returns 1, saying why, when openbox
# has not taken the screen within 30 s.
start_openbox() {
  command -v openbox >/dev/null ||
    { echo "x11 session: openbox is missing (Debian package openbox; scripts/setup.sh installs it)" >&2; return 1; }
  openbox --sm-disable >"$x11_session_dir/openbox.log" 2>&1 &
  local openbox_pid=$! seen="" ready=no state
  x11_session_pids+=("$openbox_pid")
  # openbox has taken the screen once it names itself on the root window
  # (_NET_SUPPORTING_WM_CHECK, and _OPENBOX_PID: this openbox, on this
  # server), and frames windows from the moment its theme is loaded
  # (_OB_THEME). Up to 30 s on a loaded machine.
  for _ in $(seq 600); do
    seen="$(xprop -root _NET_SUPPORTING_WM_CHECK _OPENBOX_PID _OB_THEME 2>&1)"
    if grep -q 'window id' <<<"$seen" && grep -qx "_OPENBOX_PID(CARDINAL) = ${openbox_pid}" <<<"$seen" &&
      grep -q '^_OB_THEME(UTF8_STRING) = ' <<<"$seen"; then
      ready=yes
      break
    fi
    kill -0 "$openbox_pid" 2>/dev/null || break
    sleep 0.05
  done
  if [ "$ready" != yes ]; then
    if kill -0 "$openbox_pid" 2>/dev/null; then
      state="still running after 30 s"
    else
      wait "$openbox_pid"
      state="ended with status $?"
    fi
    {
      echo "x11 session: openbox (process $openbox_pid) did not take the screen of DISPLAY=$DISPLAY: $state"
      echo "--- the root window's properties"; echo "$seen"
      echo "--- openbox.log"; cat "$x11_session_dir/openbox.log"
    } >&2
    return 1
  fi
}

stop_x11_session() {
  local i
  for ((i = ${#x11_session_pids[@]} - 1; i >= 0; i--)); do kill "${x11_session_pids[i]}" 2>/dev/null || true; done
  for pid in "${x11_session_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  x11_session_pids=()
  [ -n "$x11_session_dir" ] && rm -rf "$x11_session_dir"
  x11_session_dir=""
}

# Sets `window` to the calculator's visible top-level window: named
# Tavrelv1.2 and of class tavrel (a window manager that draws frames from a
# client of its own, as mutter 48 does, gives the frame the same name).
# Returns 1, with `window` empty, when there is none within <seconds> or
# the program <pid> has ended.
wait_for_program_window() {
  local pid="$1" interval="${3:-0.05}" tries candidate
  tries=$(awk -v s="$2" -v i="$interval" 'BEGIN { printf "%d", s / i }')
  window=""
  for _ in $(seq "$tries"); do
    for candidate in $(xdotool search --onlyvisible --name '^Tavrelv1\.2$' 2>/dev/null); do
      if xprop -id "$candidate" WM_CLASS 2>/dev/null | grep -q '"tavrel", "Tavrel"'; then
        window="$candidate"
        return 0
      fi
    done
    kill -0 "$pid" 2>/dev/null || return 1
    sleep "$interval"
  done
  return 1
}

# Presses Esc in `window` until the program <pid>, a child of this shell,
# has ended. Esc goes to the active window, so each round first waits, up
# to 5 s, until the window manager has made `window` the active one, then
# presses Esc and waits 5 s for the end; under valgrind on a busy machine a
# key can come before the program reads its keys, so the next round presses
# it again. Sets `escape_status` to the program's exit status, or to
# "timeout" after <rounds> rounds (and `escape_active` to "no" when the
# window never became active).
escape_until_ended() {
  local pid="$1" rounds="$2"
  escape_status="timeout"
  escape_active="no"
  for _ in $(seq "$rounds"); do
    for _ in $(seq 50); do
      [ "$(xdotool getactivewindow 2>/dev/null)" = "$window" ] && escape_active="yes" && break
      xdotool windowactivate "$window" 2>/dev/null
      sleep 0.1
    done
    [ "$escape_active" = yes ] && xdotool key Escape
    for _ in $(seq 50); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid"
      escape_status=$?
      return 0
    fi
  done
  return 1
}

# Prints what a check that waited in vain saw: the X server and window
# manager this session started (alive or not, their logs), the server that
# answers on DISPLAY, and the given window's parent, map state and the
# properties a window manager sets.
x11_session_report() {
  local window="${1:-}" pid root
  echo "--- the X session on DISPLAY=${DISPLAY:-}"
  for pid in "${x11_session_pids[@]}"; do
    if kill -0 "$pid" 2>/dev/null; then
      echo "process $pid: $(ps -o args= -p "$pid")"
    else
      wait "$pid" 2>/dev/null
      echo "process $pid: ended with status $?"
    fi
  done
  # (Xvfb logs two lines for each display number that it found taken.)
  echo "--- xvfb.log, without the lines for display numbers in use"
  grep -v -e '^_XSERVTransSocketUNIXCreateListener: \.\.\.SocketCreateListener() failed$' \
    -e '^_XSERVTransMakeAllCOTSServerListeners: server already running$' "$x11_session_dir/xvfb.log"
  echo "--- openbox.log"; cat "$x11_session_dir/openbox.log" 2>/dev/null
  echo "--- the server"
  xdpyinfo 2>&1 | grep -E '^name of display|dimensions' || true
  root="$(xwininfo -root 2>&1 | awk '/Window id:/ {print $4}')"
  echo "root $root; $(xprop -root _NET_SUPPORTING_WM_CHECK _NET_ACTIVE_WINDOW 2>&1 | tr '\n' ';')"
  if [ -n "$window" ]; then
    echo "--- window $window"
    xwininfo -children -id "$window" 2>&1 | grep -E 'Root window id|Parent window id|child' || true
    xwininfo -id "$window" 2>&1 | grep -E 'Absolute|Width|Height|Map State' || true
    xprop -id "$window" WM_NAME WM_CLASS WM_STATE _NET_WM_PID _NET_FRAME_EXTENTS _NET_WM_STATE 2>&1
  fi
  echo "--- top-level windows"
  xwininfo -root -children 2>&1 | sed -n '/children:/,$p' | head -20
}

# The outer rectangle of a framed window, "X,Y WxH": the client's place and
# size plus the window manager's frame extents; nothing before the window
# manager has set them.
outer_rectangle() {
  local window=$1 cx cy cw ch left right top bottom
  read -r cx cy cw ch < <(xwininfo -id "$window" 2>/dev/null | awk '
    /Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
    /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}')
  read -r left right top bottom < <(xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | sed 's/,//g')
  [ -n "${left:-}" ] && echo "$((cx - left)),$((cy - top)) $((cw + left + right))x$((ch + top + bottom))"
}
