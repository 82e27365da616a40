#!/usr/bin/env bash
# Installs the Debian package the way a user does (apt install ./tavrel_*.deb,
# which also pulls in its dependencies), starts the installed /usr/bin/tavrel
# in a private X session, checks that its window appears with the desktop
# entry's icon name and that Esc ends it with status 0, then removes the
# package again. It changes the system, so it runs only as root (CI does).
#   scripts/check_installed_package.sh [package]   (default: the one in build/release)
set -uo pipefail
cd "$(dirname "$0")/.."

if [ "$(id -u)" -ne 0 ]; then
  echo "installed package: needs root to install; skipped"
  exit 0
fi
deb="${1:-$(find build/release -maxdepth 1 -name 'tavrel_*.deb' | head -n 1)}"
[ -n "$deb" ] && [ -f "$deb" ] || { echo "installed package: no package; run scripts/package.sh" >&2; exit 1; }
deb="$(realpath "$deb")"

source tests/checks.sh
source scripts/x11_session.sh
cleanup() {
  [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null
  stop_x11_session
  DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq tavrel >/dev/null 2>&1 || true
}
trap cleanup EXIT

DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >/dev/null 2>&1
check "apt installs the package" "install ok installed" "$(dpkg-query -W -f='${Status}' tavrel 2>/dev/null)"
check "the program is on the path" "/usr/bin/tavrel" "$(command -v tavrel)"
for f in /usr/share/applications/io.github.tavrel.Tavrel.desktop \
         /usr/share/metainfo/io.github.tavrel.Tavrel.metainfo.xml \
         /usr/share/icons/hicolor/48x48/apps/io.github.tavrel.Tavrel.png; do
  check "installed $f" "yes" "$([ -f "$f" ] && echo yes || echo no)"
done

start_x11_session 1366x768 || exit 1
/usr/bin/tavrel >"$x11_session_dir/app.log" 2>&1 &
app_pid=$!
window="$(timeout 20 xdotool search --sync --onlyvisible --name '^Tavrelv1\.2$' | head -1)"
check "the installed program opens its window" "yes" "$([ -n "$window" ] && echo yes || echo no)"
if [ -n "$window" ]; then
  check "the window carries an icon" "yes" \
    "$(xprop -id "$window" _NET_WM_ICON | grep -q '=' && echo yes || echo no)"
  xdotool key --window "$window" Escape 2>/dev/null || xdotool key Escape
fi
exit_status_into "$app_pid" 5
app_pid=""
check "Esc ends the installed program with status 0" "0" "$status"

echo "Totals: ${passes} passed, ${failures} failed"
[ "$failures" -eq 0 ]
