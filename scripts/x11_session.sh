# Sourced by the scripts and tests that need a real desktop session: starts
# a private X server (Xvfb on a free display) with the openbox window
# manager, so windows get a real frame and caption, and a session bus, as
# every desktop has (without one, each Qt program would run dbus-launch,
# which outlives it). Stops only what it started.
#   start_x11_session [<width>x<height>] [bare]   (default 1920x1080)
#   stop_x11_session
#   wait_for_program_window <pid> <seconds> [<poll interval>]
#   escape_until_ended <pid> <rounds>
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
  # accepts connections.
  Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$x11_session_dir/display" \
    >"$x11_session_dir/xvfb.log" 2>&1 &
  x11_session_pids+=($!)
  for _ in $(seq 200); do [ -s "$x11_session_dir/display" ] && break; sleep 0.05; done
  [ -s "$x11_session_dir/display" ] || { cat "$x11_session_dir/xvfb.log" >&2; echo "x11 session: Xvfb did not start" >&2; return 1; }
  export DISPLAY=":$(cat "$x11_session_dir/display")"

  if [ "$bare" != bare ]; then
    openbox --sm-disable >"$x11_session_dir/openbox.log" 2>&1 &
    x11_session_pids+=($!)
    for _ in $(seq 200); do
      xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
      sleep 0.05
    done
    sleep 0.3 # openbox announces itself a little before it manages windows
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
