#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What a screen-reader user hears: runs what_orca_says.py against the
# calculator with Orca itself listening, in a private X session (Xvfb,
# openbox, a session bus) with the accessibility bus. Orca runs with a
# private home and settings (mouse review on), no speech server, and its
# debug log written line by line: every utterance appears there as
# "SPEECH OUTPUT", which the script reads while it drives keys and the
# pointer through XTEST.
#   orca_on_x11.sh <tavrel binary>
# With TAVREL_ORCA_LOG=<file> set, Orca's whole debug log is kept there.
set -uo pipefail

program="$1"
here="$(dirname "$0")"

source "$here/../../scripts/x11_session.sh"
app_pid=""
orca_pid=""
a11y_bus_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  if [ -n "$orca_pid" ] && kill "$orca_pid" 2>/dev/null; then
    # Orca says goodbye before it ends; five seconds, then it is ended.
    for _ in $(seq 100); do kill -0 "$orca_pid" 2>/dev/null || break; sleep 0.05; done
    kill -9 "$orca_pid" 2>/dev/null
    wait "$orca_pid" 2>/dev/null
  fi
  [ -n "${TAVREL_ORCA_LOG:-}" ] && [ -n "$x11_session_dir" ] && cp "$x11_session_dir/orca-debug.log" "$TAVREL_ORCA_LOG"
  # The accessibility bus launcher ends its bus and registry with it.
  [ -n "$a11y_bus_pid" ] && kill "$a11y_bus_pid" 2>/dev/null
  stop_x11_session
}
trap cleanup EXIT

missing() {
  echo "FAIL!  : $1 is missing: install the Debian package $2 (scripts/setup.sh test)" >&2
  exit 1
}
[ -x /usr/bin/orca ] || missing "the screen reader Orca (/usr/bin/orca)" orca
command -v xdotool >/dev/null || missing xdotool xdotool
command -v xwininfo >/dev/null || missing xwininfo x11-utils
[ -x /usr/libexec/at-spi-bus-launcher ] || missing "the accessibility bus (at-spi-bus-launcher)" at-spi2-core
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || missing "pyatspi" python3-pyatspi
orca_version=$(/usr/bin/orca --version 2>/dev/null | grep -o -m 1 '[0-9][0-9.]*' | head -n 1)
[ -n "$orca_version" ] || missing "a working Orca (orca --version says nothing)" orca

# Orca 51 with at-spi2-core 2.60 or later hears the pointer only over a
# top-level window that the program made itself (what_orca_says.py says
# why): for it the session has no window manager drawing frames, and the test
# gives the new window the keyboard as a window manager without frames
# does. Every other Orca meets the program under openbox.
pointer_source=$(/usr/bin/python3 "$here/what_orca_says.py" --pointer-source "$orca_version") || exit 1
if [ "$pointer_source" = device ]; then
  start_x11_session 1920x1080 bare || exit 1
else
  start_x11_session 1920x1080 || exit 1
fi
# The window manager, named as it names itself on the display; empty when
# none manages the display (none started, or it ended).
window_manager() {
  local check
  check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -o '0x[0-9a-f]*')
  [ -n "$check" ] && xprop -id "$check" _NET_WM_NAME 2>/dev/null | sed -n 's/.*= "\(.*\)"$/\1/p'
}
# The window that has the keyboard: the active window as the window manager
# names it, or without one, X's input focus.
keyboard_window() {
  if [ "$pointer_source" = device ]; then
    xdotool getwindowfocus 2>/dev/null
  else
    xdotool getactivewindow 2>/dev/null
  fi
}
# Under openbox every check below needs it to manage the display and give
# the program's window the keyboard when it opens. Without it the window is
# never active: Orca hears no focus and no keys, and mouse review, which
# finds windows through the window manager's list, finds none; all Orca says
# is 'Screen reader on' until a pop-up's Esc hands the window the keyboard.
deadline=$((SECONDS + 30))
until [ "$pointer_source" = device ] || [ -n "$(window_manager)" ]; do
  if [ "$SECONDS" -ge "$deadline" ]; then
    echo "FAIL!  : no window manager manages the display within 30 seconds"
    echo "--- openbox's output"; cat "$x11_session_dir/openbox.log"
    exit 1
  fi
  sleep 0.1
done
# Started on the session bus before anything asks for it, so that its
# process is known and ended with the test.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null ||
  { echo "FAIL!  : the accessibility bus did not start" >&2; exit 1; }
a11y_bus_pid=$(dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
  org.freedesktop.DBus.GetConnectionUnixProcessID string:org.a11y.Bus | awk '/uint32/ {print $2}')

# A home of its own: Orca's settings, and whatever Orca and the toolkit
# write, stay inside the session's scratch folder.
export HOME="$x11_session_dir/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME"
# Mouse review on, where each Orca reads it: Orca 43 and 48 from
# user-settings.conf in their data folder, $XDG_DATA_HOME/orca; Orca 51
# moved its settings to GSettings, which Orca reads here from GLib's key
# file in $XDG_CONFIG_HOME (GSETTINGS_BACKEND=keyfile below: no settings
# daemon, nothing written outside the scratch folder).
mkdir -p "$XDG_DATA_HOME/orca" "$XDG_CONFIG_HOME/glib-2.0/settings"
cat >"$XDG_DATA_HOME/orca/user-settings.conf" <<'EOF'
{
    "general": {"enableMouseReview": true, "enableSpeech": true},
    "profiles": {"default": {"profile": ["Default", "default"],
                             "enableMouseReview": true, "enableSpeech": true}},
    "pronunciations": {},
    "keybindings": {}
}
EOF
cat >"$XDG_CONFIG_HOME/glib-2.0/settings/keyfile" <<'EOF'
[org/gnome/orca/default/mouse-review]
enabled=true
EOF
# No speech server: Orca logs each utterance before it would hand it on, and
# the speech library must not start a speech-dispatcher that outlives the test.
export SPEECHD_CMD=/bin/false

# Orca speaks its own words (roles, states, messages) in English, whatever
# the user's language: the checks write them out in English.
speech_log="$x11_session_dir/orca-debug.log"
LC_ALL=C.UTF-8 LANGUAGE="" GSETTINGS_BACKEND=keyfile \
  /usr/bin/python3 "$here/run_orca.py" /usr/bin/orca "$speech_log" >"$x11_session_dir/orca.out" 2>&1 </dev/null &
orca_pid=$!

# Orca is ready once it says so (the whole log is printed if it does not).
# Its start is slow on a busy machine (over 30 seconds beside two Debian
# roots' builds), hence the generous bound.
orca_start=90
deadline=$((SECONDS + orca_start))
while [ "$SECONDS" -lt "$deadline" ]; do
  grep -q "SPEECH OUTPUT: 'Screen reader on" "$speech_log" 2>/dev/null && break
  kill -0 "$orca_pid" 2>/dev/null || break
  sleep 0.05
done
if ! grep -q "SPEECH OUTPUT: 'Screen reader on" "$speech_log" 2>/dev/null; then
  echo "FAIL!  : Orca $orca_version did not say 'Screen reader on' within $orca_start seconds"
  echo "--- Orca's output"; cat "$x11_session_dir/orca.out"
  echo "--- Orca's debug log"; tail -n 40 "$speech_log" 2>/dev/null
  exit 1
fi

# The pointer rests in the screen's corner, off the window, until the checks
# move it: mouse review would otherwise speak what lies under it at start.
xdotool mousemove 0 0
# QT_LINUX_ACCESSIBILITY_ALWAYS_ON: the program serves AT-SPI at once, as
# under a desktop whose screen reader is on.
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >"$x11_session_dir/program.log" 2>&1 </dev/null &
app_pid=$!
if ! wait_for_program_window "$app_pid" 30; then
  echo "FAIL!  : the window did not show within 30 seconds"
  cat "$x11_session_dir/program.log"
  exit 1
fi
# The start the first check listens for comes when the window manager has
# made the new window the active one, as it does for a window the user
# opens: wait for that, and say what there is instead when it does not.
[ "$pointer_source" = device ] && xdotool windowfocus --sync "$window"
deadline=$((SECONDS + 30))
until [ "$(keyboard_window)" = "$window" ]; do
  if [ "$SECONDS" -ge "$deadline" ]; then
    active=$(keyboard_window)
    manager=$(window_manager)
    echo "FAIL!  : the window ($window) did not become the active window within 30 seconds;" \
      "the active window: ${active:-none}${active:+ ($(xdotool getwindowname "$active" 2>/dev/null))};" \
      "the window manager: ${manager:-none}"
    [ -f "$x11_session_dir/openbox.log" ] && { echo "--- openbox's output"; cat "$x11_session_dir/openbox.log"; }
    exit 1
  fi
  sleep 0.1
done

timeout 240 /usr/bin/python3 "$here/what_orca_says.py" "$speech_log" "$orca_version" </dev/null
status=$?
if [ "$status" -eq 124 ]; then
  echo "FAIL!  : the checks did not end within 240 seconds; everything Orca said:"
  grep -o "SPEECH OUTPUT: .*" "$speech_log"
fi
if [ "$status" -ne 0 ]; then
  echo "--- Orca's output"; tail -n 30 "$x11_session_dir/orca.out"
  echo "--- program output"; cat "$x11_session_dir/program.log" 2>/dev/null
fi
exit "$status"
