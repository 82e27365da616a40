#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian package the way a user does (apt install ./tavrel_*.deb,
# which also pulls in its dependencies), starts the installed /usr/bin/tavrel
# in a private X session, checks that its window appears and gets the window
# icon, and that Esc ends it with status 0, then removes the package again.
# Installing changes the system, so that runs only as root (CI does).
#   scripts/check_installed_package.sh [<tavrel_*.deb>]   (default: the one in build/package)
#   scripts/check_installed_package.sh --installed
# --installed checks the package that is already installed and leaves it
# there; the autopkgtest in debian/tests runs this form.
set -uo pipefail
cd "$(dirname "$0")/.."

install=1
if [ "${1:-}" = --installed ]; then
  install=0
elif [ "$(id -u)" -ne 0 ]; then
  echo "installed package: needs root to install; skipped"
  exit 0
else
  deb="${1:-$(find build/package -maxdepth 1 -name 'tavrel_*.deb' 2>/dev/null | head -n 1)}"
  [ -n "$deb" ] && [ -f "$deb" ] || { echo "installed package: no package; run scripts/package.sh" >&2; exit 1; }
  deb="$(realpath "$deb")"
fi

source tests/checks.sh
source scripts/x11_session.sh
cleanup() {
  [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null
  stop_x11_session
  [ "$install" = 1 ] && { DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq tavrel >/dev/null 2>&1 || true; }
}
trap cleanup EXIT

if [ "$install" = 1 ]; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >/dev/null 2>&1
fi
check "the package is installed" "install ok installed" "$(dpkg-query -W -f='${Status}' tavrel 2>/dev/null)"
check "the program is on the path" "/usr/bin/tavrel" "$(command -v tavrel)"
for f in /usr/share/applications/io.github.tavrel.Tavrel.desktop \
         /usr/share/metainfo/io.github.tavrel.Tavrel.metainfo.xml \
         /usr/share/icons/hicolor/48x48/apps/io.github.tavrel.Tavrel.png \
         /usr/share/man/man1/tavrel.1.gz; do
  check "installed $f" "yes" "$([ -f "$f" ] && echo yes || echo no)"
done

start_x11_session 1366x768 || exit 1
/usr/bin/tavrel >"$x11_session_dir/app.log" 2>&1 &
app_pid=$!
window="$(timeout 20 xdotool search --sync --onlyvisible --name '^Tavrelv1\.2$' | head -1)"
check "the installed program opens its window" "yes" "$([ -n "$window" ] && echo yes || echo no)"
if [ -n "$window" ]; then
  # The program sets its icon when the window is first exposed, just after
  # the map; a task bar reads it when it changes. Wait for it, for 10 s at
  # most.
  icon=no
  for _ in $(seq 200); do
    if xprop -id "$window" _NET_WM_ICON 2>/dev/null | grep -q '='; then
      icon=yes
      break
    fi
    sleep 0.05
  done
  check "the window carries an icon" "yes" "$icon"
  xdotool key --window "$window" Escape 2>/dev/null || xdotool key Escape
fi
exit_status_into "$app_pid" 5
app_pid=""
check "Esc ends the installed program with status 0" "0" "$status"
[ "$status" = 0 ] || cat "$x11_session_dir/app.log"

echo "Totals: ${passes} passed, ${failures} failed"
[ "$failures" -eq 0 ]
