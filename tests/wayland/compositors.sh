# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the Wayland tests. Brings the shared X session
# (start_x11_session gives the session bus and a private XDG_RUNTIME_DIR;
# `bare` when the compositor draws into that X server) and the check helper,
# starts one Wayland compositor on its own socket and stops it again. When
# the test ends, the program it started (app_pid), the compositor and the X
# session are stopped.
#   start_weston <headless|x11> <width>x<height>
#   start_mutter <width>x<height>   (with XWayland)
#   stop_compositor
# After start: WAYLAND_DISPLAY is exported and compositor_log names the
# compositor's output; mutter also sets xwayland_display and
# xwayland_authority for its XWayland server.

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/x11_session.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../checks.sh"

compositor_pid=""
compositor_log=""

stop_wayland_test() {
  [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null
  stop_compositor
  stop_x11_session
}
trap stop_wayland_test EXIT

wait_for_socket() {
  for _ in $(seq 200); do
    [ -S "$XDG_RUNTIME_DIR/$1" ] && return 0
    kill -0 "$compositor_pid" 2>/dev/null || break
    sleep 0.05
  done
  echo "compositor: no socket $1" >&2
  cat "$compositor_log" >&2
  return 1
}

# weston renders with pixman (no GPU); it runs as root too. Its panel and
# on-screen keyboard clients start with it; --no-config keeps a user's
# weston.ini out.
start_weston() {
  local backend="$1" screen="$2"
  command -v weston >/dev/null || { echo "compositor: weston is missing (run scripts/setup.sh test)" >&2; return 1; }
  compositor_log="$x11_session_dir/weston.log"
  weston --no-config --backend="${backend}-backend.so" --use-pixman --idle-time=0 \
    --socket=tavrel-weston --width="${screen%x*}" --height="${screen#*x}" \
    >"$compositor_log" 2>&1 &
  compositor_pid=$!
  wait_for_socket tavrel-weston || return 1
  export WAYLAND_DISPLAY=tavrel-weston
}

# mutter rendering in software, with one monitor of the given size and
# XWayland started with it. Up to mutter 48 (Debian 12 and 13) it runs
# nested in the X server, its screen a window there; mutter 50 has no nested
# mode any more (no --nested), and runs headless with a virtual monitor.
start_mutter() {
  local screen="$1"
  command -v mutter >/dev/null || { echo "compositor: mutter is missing (run scripts/setup.sh test)" >&2; return 1; }
  compositor_log="$x11_session_dir/mutter.log"
  local mode=(--headless --virtual-monitor "$screen")
  case "$(mutter --help 2>&1)" in *--nested*) mode=(--nested) ;; esac
  MUTTER_DEBUG_DUMMY_MODE_SPECS="$screen" LIBGL_ALWAYS_SOFTWARE=1 \
    mutter "${mode[@]}" --wayland --wayland-display=tavrel-mutter >"$compositor_log" 2>&1 &
  compositor_pid=$!
  wait_for_socket tavrel-mutter || return 1
  export WAYLAND_DISPLAY=tavrel-mutter
  xwayland_display=""
  for _ in $(seq 200); do
    xwayland_display="$(sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$compositor_log")"
    [ -n "$xwayland_display" ] && break
    sleep 0.05
  done
  [ -n "$xwayland_display" ] || { cat "$compositor_log" >&2; echo "compositor: mutter started no XWayland" >&2; return 1; }
  xwayland_authority="$(ls "$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.* 2>/dev/null | head -1)"
  # XWayland answers once mutter manages it as a window manager.
  for _ in $(seq 200); do
    DISPLAY="$xwayland_display" XAUTHORITY="$xwayland_authority" \
      xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.05
  done
  cat "$compositor_log" >&2
  echo "compositor: XWayland under mutter does not answer" >&2
  return 1
}

stop_compositor() {
  if [ -n "$compositor_pid" ]; then
    kill "$compositor_pid" 2>/dev/null
    wait "$compositor_pid" 2>/dev/null
  fi
  compositor_pid=""
  unset WAYLAND_DISPLAY
}

# Protocol-log readers: the program's requests, as WAYLAND_DEBUG=1 writes
# them: "-> xdg_toplevel@14.set_min_size(407, 387)" with libwayland 1.21
# (Debian 12), "{Default Queue}  -> xdg_toplevel#14.set_min_size(407, 387)"
# with 1.23 (Debian 13). An object is read with either mark, and passed on
# as the log wrote it.

# The main window's objects: "xdg_surface@13 xdg_toplevel@14".
toplevel_objects() {
  sed -n 's/.* -> \(xdg_surface[@#][0-9]*\)\.get_toplevel(new id \(xdg_toplevel[@#][0-9]*\)).*/\1 \2/p' "$1" | head -1
}

# The arguments of the last request <name> on <object> ("xdg_toplevel@14").
last_request() {
  sed -n "s/.* -> $1\.$2(\(.*\))\$/\1/p" "$3" | tail -1
}

# The main window's wl_surface: the one whose xdg_surface became a toplevel.
toplevel_surface() {
  local xdg_surface
  xdg_surface="$(sed -n 's/.* -> \(xdg_surface[@#][0-9]*\)\.get_toplevel(.*/\1/p' "$1" | head -1)"
  [ -n "$xdg_surface" ] &&
    sed -n "s/.*get_xdg_surface(new id $xdg_surface, \(wl_surface[@#][0-9]*\)).*/\1/p" "$1" | head -1
}

# The size of the buffer last attached to the main window's surface.
last_toplevel_buffer() {
  awk -v surface="$(toplevel_surface "$1")" '
    /-> wl_shm_pool[@#][0-9]*\.create_buffer\(/ {
      n = split($0, a, /[(), ]+/)
      for (i = 1; i <= n; i++) if (a[i] ~ /^wl_buffer[@#]/) { size[a[i]] = a[i + 2] "x" a[i + 3]; break }
    }
    surface != "" && index($0, "-> " surface ".attach(wl_buffer") {
      b = $0; sub(/.*attach\(/, "", b); sub(/,.*/, "", b); last = size[b]
    }
    END { print last }' "$1"
}
