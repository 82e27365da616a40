#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one scenario of screen_reader.py against the calculator in a private
# X session (Xvfb, openbox, a session bus) with the accessibility bus, which
# the session bus starts on first request, as on a desktop. The program
# runs with the toolkit's accessibility always on, as under a screen reader.
#   screen_reader_on_x11.sh <tavrel binary> <scenario> [<argument>]
set -uo pipefail

program="$1"
shift

source "$(dirname "$0")/../../scripts/x11_session.sh"
app_pid=""
a11y_bus_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  # The accessibility bus launcher ends its bus and registry with it.
  [ -n "$a11y_bus_pid" ] && kill "$a11y_bus_pid" 2>/dev/null
  stop_x11_session
}
trap cleanup EXIT

for tool in xdotool /usr/libexec/at-spi-bus-launcher; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (run scripts/setup.sh test)" >&2; exit 1; }
done
/usr/bin/python3 -c 'import pyatspi' || { echo "python3-pyatspi is missing (run scripts/setup.sh test)" >&2; exit 1; }

start_x11_session 1920x1080 || exit 1
# Started on the session bus before anything asks for it, so that its
# process is known and ended with the test.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null ||
  { echo "the accessibility bus did not start" >&2; exit 1; }
a11y_bus_pid=$(dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
  org.freedesktop.DBus.GetConnectionUnixProcessID string:org.a11y.Bus | awk '/uint32/ {print $2}')

# Links the program hands to the desktop are written down, not opened: the
# toolkit opens a web link with the first xdg-open on the PATH.
mkdir "$x11_session_dir/bin"
export TAVREL_OPENED_LINKS="$x11_session_dir/opened-links"
printf '#!/bin/sh\necho "$@" >>"%s"\n' "$TAVREL_OPENED_LINKS" >"$x11_session_dir/bin/xdg-open"
chmod +x "$x11_session_dir/bin/xdg-open"

log="$x11_session_dir/program.log"
PATH="$x11_session_dir/bin:$PATH" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >"$log" 2>&1 </dev/null &
app_pid=$!
xdotool search --sync --onlyvisible --name '^Tavrelv1\.2$' >/dev/null
sleep 0.5 # let the window settle at its final size

timeout 80 /usr/bin/python3 "$(dirname "$0")/screen_reader.py" "$@" </dev/null
status=$?
if [ "$status" -ne 0 ]; then
  echo "--- program output"; cat "$log"
fi
if grep -q "Accessible invalid" "$log"; then
  echo "FAIL!  : the program reported an invalid accessible object"; status=1
fi
if grep -q -e "ERROR: AddressSanitizer" -e "runtime error:" "$log"; then
  echo "FAIL!  : the sanitizers reported an error"; cat "$log"; status=1
fi
exit "$status"
