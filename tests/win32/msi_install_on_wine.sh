#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What a Windows user downloads, tried as they would use it, under Wine in
# a private X server (Xvfb + openbox) and a private prefix:
#  1. the build tree is packed (scripts/package_windows.sh): the portable
#     .zip holds the program, its licence and notices, nothing else;
#  2. the MSI installs silently (msiexec /i ... /qn, status 0) for this user
#     alone: the program and notices in %LOCALAPPDATA%\Programs\Tavrel, the
#     program there the one that was built, a shortcut "Tavrel" in the user's
#     Start menu that points at it, an entry "Tavrel" 1.2.0 by "Tavrel" among
#     the installed programs with the program's icon;
#  3. the installed program starts from its installed place, shows its
#     window and ends with status 0 on Esc;
#  4. a newer version (1.3.0, packed from the installed files) installs over
#     it in place: one entry, now 1.3.0, the same files and shortcut;
#  5. the entry's own uninstall command (msiexec /x {product} /qn) leaves
#     nothing behind: no file, folder, shortcut or registry key of it, only
#     the empty folders of Windows Installer itself.
# Exits 77 (skipped) without Wine.
#   tests/win32/msi_install_on_wine.sh <windows build dir>
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "$1" && pwd)

if ! command -v wine >/dev/null 2>&1; then
  echo "skipped: Wine is not installed (Debian package wine; Debian testing's archive has none at the moment)"
  exit 77
fi
for tool in wixl:wixl zip:zip xdotool:xdotool; do
  command -v "${tool%%:*}" >/dev/null ||
    { echo "FAIL: ${tool%%:*} is missing (Debian package ${tool#*:}; scripts/setup.sh installs it)"; exit 1; }
done
source "$root/scripts/x11_session.sh"
source "$root/scripts/wine_prefix.sh"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

work=$(mktemp -d "${TMPDIR:-/tmp}/tavrel-msi-test.XXXXXX")
program_pid=""
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  if [ -n "${WINEPREFIX:-}" ]; then wineserver -k >/dev/null 2>&1; timeout 30 wineserver -w >/dev/null 2>&1; fi
  stop_x11_session
  rm -rf "$work"
}
trap cleanup EXIT

# --- 1. the downloads ------------------------------------------------------
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct 2>/dev/null || echo 1767225600)}
bash "$root/scripts/package_windows.sh" "$build" "$work/dist" >"$work/package.log" 2>&1 ||
  { cat "$work/package.log"; echo "FAIL: scripts/package_windows.sh failed"; exit 1; }
msi=$work/dist/Tavrel-1.2.0-x64.msi
zip_file=$work/dist/Tavrel-1.2.0-x64-portable.zip
[ -f "$msi" ] || { ls -l "$work/dist"; echo "FAIL: no Tavrel-1.2.0-x64.msi"; exit 1; }
expected_zip="Tavrel-1.2.0/COPYING.txt
Tavrel-1.2.0/NOTICES.txt
Tavrel-1.2.0/licenses/GPL-3.txt
Tavrel-1.2.0/licenses/gcc-runtime.txt
Tavrel-1.2.0/licenses/mingw-w64-runtime.txt
Tavrel-1.2.0/tavrel.exe"
seen_zip=$(zip -sf "$zip_file" | sed -n 's/^  //p' | LC_ALL=C sort)
if [ "$seen_zip" = "$expected_zip" ]; then pass "the .zip holds the program and its notices"; else
  fail "the .zip holds, instead of"$'\n'"$expected_zip"$'\n'"this:"$'\n'"$seen_zip"; fi

# --- the session -------------------------------------------------------------
start_x11_session 1920x1080 || { echo "FAIL: no X session"; exit 1; }
export WINEPREFIX=$work/prefix HOME=$work/home WINEDEBUG=-all LANG=C.UTF-8
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
mkdir -p "$HOME"
new_wine_prefix >"$work/wineboot.log" 2>&1 || { cat "$work/wineboot.log"; echo "FAIL: wineboot -i"; exit 1; }
drive_c=$WINEPREFIX/drive_c
user=$(ls "$drive_c/users" | grep -v -x Public | head -n 1)
profile=$drive_c/users/$user
install_dir=$profile/AppData/Local/Programs/Tavrel
shortcut="$profile/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Tavrel.lnk"

# Runs a Windows command, then waits for the prefix's server to end, which
# writes the registry out to user.reg and system.reg. Under load the first
# command in a new prefix can fail at once: a second try then.
wine_done() { # wine_done <log> <command...>
  local log=$1 status
  shift
  timeout 300 wine "$@" >>"$work/$log" 2>&1
  status=$?
  timeout 60 wineserver -w
  return "$status"
}
# Prints the registry key (as the .reg files have it) and its values, for
# each key under ...\CurrentVersion\Uninstall with DisplayName "Tavrel",
# in HKCU (user.reg) and HKLM (system.reg): Windows puts a per-user
# product's entry in HKCU, Wine 8 in HKLM.
uninstall_entries() {
  local hive
  for hive in user.reg system.reg; do
    awk -v hive="${hive%.reg}" '
      /^\[/ { key = $0; sub(/^\[/, "", key); sub(/\] [0-9]+$/, "", key); inkey = key ~ /^Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\/; body = ""; next }
      inkey && /^"/ { body = body "\n" $0; if ($0 == "\"DisplayName\"=\"Tavrel\"") found[key] = 1; values[key] = body }
      END { for (k in found) printf "%s %s%s\n\n", hive, k, values[k] }' "$WINEPREFIX/$hive"
  done
}
value_of() { # value_of <name> <entry text>: the value's text, unquoted
  sed -n "s/^\"$1\"=\(str(2):\)\{0,1\}\"\(.*\)\"$/\2/p" <<<"$2" | sed 's/\\\\/\\/g'
}

# The state before: every file and folder of the prefix (but Wine's own
# temporary files) and whether the registry names the program anywhere.
snapshot() { (cd "$drive_c" && find . -path ./users/"$user"/Temp -prune -o -print | LC_ALL=C sort); }
snapshot >"$work/before"
grep -l -i 'tavrel' "$WINEPREFIX"/*.reg >"$work/registry-before"

# --- 2. install -----------------------------------------------------------
cp "$msi" "$drive_c/Tavrel-1.2.0-x64.msi"
if wine_done install.log msiexec /i 'C:\Tavrel-1.2.0-x64.msi' /qn; then pass "msiexec /i /qn: status 0"; else
  fail "msiexec /i /qn: status $?"; cat "$work/install.log"; fi
rm -f "$drive_c/Tavrel-1.2.0-x64.msi"

check_installed() { # check_installed <version>
  local f entry icon
  for f in tavrel.exe COPYING.txt NOTICES.txt licenses/GPL-3.txt licenses/gcc-runtime.txt licenses/mingw-w64-runtime.txt; do
    [ -s "$install_dir/$f" ] || fail "$1: %LOCALAPPDATA%\\Programs\\Tavrel\\$f is missing"
  done
  if cmp -s "$install_dir/tavrel.exe" "$build/win32/tavrel.exe"; then pass "$1: the installed tavrel.exe is the one built"; else
    fail "$1: the installed tavrel.exe is not the one built"; fi
  # A .lnk holds its target's path (in ANSI and UTF-16 alike).
  if [ -f "$shortcut" ] && tr -d '\0' <"$shortcut" | grep -a -q -i 'AppData\\Local\\Programs\\Tavrel\\tavrel\.exe'; then
    pass "$1: the Start menu shortcut Tavrel points at the installed program"
  else
    fail "$1: no Start menu shortcut Tavrel.lnk pointing at AppData\\Local\\Programs\\Tavrel\\tavrel.exe"
    ls -la "$(dirname "$shortcut")"
  fi
  entry=$(uninstall_entries)
  if [ "$(grep -c '^user \|^system ' <<<"$entry")" -ne 1 ]; then
    fail "$1: not one entry Tavrel among the installed programs:"$'\n'"$entry"
    return
  fi
  [ "$(value_of DisplayVersion "$entry")" = "$1" ] || fail "$1: DisplayVersion is \"$(value_of DisplayVersion "$entry")\""
  [ "$(value_of Publisher "$entry")" = "Tavrel" ] || fail "$1: Publisher is \"$(value_of Publisher "$entry")\""
  # The icon: Windows' list takes a Windows Installer product's icon from
  # its registration (ProductIcon, from ARPPRODUCTICON), or from
  # DisplayIcon where an entry has one.
  icon=$(value_of DisplayIcon "$entry")
  local code
  code=$(sed -n '1s/.*\\\({[0-9A-F-]*}\)$/\1/p' <<<"$entry")
  [ -n "$icon" ] || icon=$(sed -n 's/^"ProductIcon"="\(.*\)"$/\1/p' "$WINEPREFIX/user.reg" "$WINEPREFIX/system.reg" |
    sed 's/\\\\/\\/g' | grep -F "$code" | head -n 1)
  local icon_file
  icon_file=$(winepath -u "$icon" 2>/dev/null)
  if [ -n "$icon" ] && [ -f "$icon_file" ] && cmp -s "$icon_file" "$root/packaging/icons/tavrel.ico"; then
    pass "$1: entry Tavrel $1 by Tavrel, with the program's icon ($icon)"
  else
    fail "$1: the entry's icon \"$icon\" is not the program's icon"
  fi
}
check_installed 1.2.0

# --- 3. start the installed program -------------------------------------------
windows_path="C:\\users\\$user\\AppData\\Local\\Programs\\Tavrel\\tavrel.exe"
wine "$windows_path" >"$work/program.log" 2>&1 &
program_pid=$!
window=""
for _ in $(seq 1200); do
  window=$(xdotool search --onlyvisible --name '^Tavrelv1\.2$' 2>/dev/null | head -n 1)
  [ -n "$window" ] && break
  kill -0 "$program_pid" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$window" ]; then
  fail "the installed program showed no window Tavrelv1.2 within 120 s"
  x11_session_report
  cat "$work/program.log"
else
  pass "the installed program shows its window Tavrelv1.2"
  if escape_until_ended "$program_pid" 6; then
    if [ "$escape_status" = 0 ]; then pass "Esc ends it with status 0"; else fail "after Esc it ended with status $escape_status"; fi
  else
    fail "Esc did not end it (window active: $escape_active)"
    x11_session_report "$window"
  fi
fi
kill "$program_pid" 2>/dev/null
wait "$program_pid" 2>/dev/null
program_pid=""
timeout 60 wineserver -w

# --- 4. a newer version over it ---------------------------------------------
newer=$work/newer
mkdir -p "$newer"
cp -r "$install_dir" "$newer/Tavrel-1.3.0"
cp "$root/packaging/windows/tavrel.wxs" "$root/packaging/icons/tavrel.ico" "$newer/"
(cd "$newer" && wixl -a x64 -D Version=1.3.0 -D ProductCode=5B0E2A61-3F4C-4D8E-9A71-0C2D6E8F1A13 \
  -D Dist=Tavrel-1.3.0 -D Icon=tavrel.ico -o Tavrel-1.3.0-x64.msi tavrel.wxs) >"$work/wixl.log" 2>&1 ||
  { cat "$work/wixl.log"; fail "wixl could not build the newer MSI"; }
cp "$newer/Tavrel-1.3.0-x64.msi" "$drive_c/"
if wine_done upgrade.log msiexec /i 'C:\Tavrel-1.3.0-x64.msi' /qn; then pass "1.3.0 over 1.2.0: msiexec /i /qn: status 0"; else
  fail "1.3.0 over 1.2.0: msiexec /i /qn: status $?"; cat "$work/upgrade.log"; fi
rm -f "$drive_c/Tavrel-1.3.0-x64.msi"
check_installed 1.3.0

# --- 5. uninstall -------------------------------------------------------------
entry=$(uninstall_entries)
uninstall=$(value_of UninstallString "$entry")
if [[ "$uninstall" =~ ^[Mm]s[Ii]\ *[Ee]xec(\.exe)?\ +/[Xx](\{[0-9A-F-]+\})$ ]]; then
  if wine_done uninstall.log msiexec /x "${BASH_REMATCH[2]}" /qn; then pass "msiexec /x ${BASH_REMATCH[2]} /qn: status 0"; else
    fail "msiexec /x ${BASH_REMATCH[2]} /qn: status $?"; cat "$work/uninstall.log"; fi
else
  fail "the entry's UninstallString is \"$uninstall\", not MsiExec.exe /X{product}"
fi
snapshot >"$work/after"
# Windows Installer's own folders may stay, empty: they are Windows'.
left=$(comm -13 "$work/before" "$work/after" | while read -r path; do
  case "$path" in
    ./windows/Installer | ./users/"$user"/AppData/Roaming/Microsoft/Installer)
      [ -z "$(ls -A "$drive_c/$path")" ] && continue ;;
  esac
  echo "$path"
done)
if [ -z "$left" ]; then pass "after msiexec /x no file or folder of it is left"; else fail "left after msiexec /x:"$'\n'"$left"; fi
grep -l -i 'tavrel' "$WINEPREFIX"/*.reg >"$work/registry-after"
if cmp -s "$work/registry-before" "$work/registry-after"; then pass "after msiexec /x the registry names it nowhere"; else
  fail "after msiexec /x the registry still names Tavrel:"$'\n'"$(grep -n -i 'tavrel' "$WINEPREFIX"/*.reg | head -n 20)"; fi

if [ "$failures" -gt 0 ]; then echo "$failures checks failed"; exit 1; fi
echo "all checks passed"
