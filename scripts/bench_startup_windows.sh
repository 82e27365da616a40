#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up of the Windows program under Wine against the floor: a bare Win32
# window with the same caption, size, place, kinds of controls and Chinese
# labels, but none of the program's own code (bench/bare_window_win32.cpp,
# cross-built here with the same compiler, flags and manifest). Both run in
# one private Xvfb with openbox and one Wine prefix whose server stays up
# (as Windows is up before a program starts), in pairs whose order
# alternates, so that a busy machine slows each alike. Each run is timed
# from exec, as the X server sees it, by bench/wait_mapped.cpp (built here
# for the host):
#   mapped      the window is viewable, frame included (MapNotify)
#   painted     its first drawing after that (DAMAGE)
#   peak RSS    VmHWM of the Wine process (the Windows program) 2 s after exec
#   CPU time    the process's threads until mapped and painted
# Prints medians and the ratios tavrel / bare (of the medians, and the
# median of the ratios within each pair); the goal is 1.05 or less. These
# are figures, not a test: nothing fails when the goal is missed.
#   scripts/bench_startup_windows.sh [windows build dir]   (default build/windows)
#   BENCH_RUNS=20 pairs, after 2 unmeasured pairs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/windows}
runs=${BENCH_RUNS:-20}
exe=$build/win32/tavrel.exe
[ -f "$exe" ] || { echo "bench: $exe is missing (cmake --preset windows && cmake --build --preset windows)" >&2; exit 1; }
command -v wine >/dev/null || { echo "bench: Wine is missing (Debian package wine)" >&2; exit 1; }
[ -f /usr/include/X11/extensions/Xdamage.h ] ||
  { echo "bench: the X probes' libraries are missing (bash scripts/setup.sh bench)" >&2; exit 1; }

source "$root/scripts/x11_session.sh"
source "$root/scripts/bench_pairs.sh"
cleanup() {
  [ -n "${WINEPREFIX:-}" ] && { wineserver -k >/dev/null 2>&1; timeout 30 wineserver -w >/dev/null 2>&1; }
  stop_x11_session
}
trap cleanup EXIT
start_x11_session 1920x1080 || exit 1
work=$x11_session_dir

# The floor, built as the program is linked (win32/CMakeLists.txt): static,
# wWinMain, its manifest (visual styles, per-monitor DPI), no symbols. The
# manifest is the one the build configured: the source's carries a version
# placeholder, and Wine drops a manifest whose version does not parse
# (no common controls 6, no DPI awareness, a slower start).
manifest=$build/win32/tavrel.exe.manifest
[ -f "$manifest" ] || { echo "bench: $manifest is missing (cmake --preset windows)" >&2; exit 1; }
cat >"$work/bare.rc" <<RC
1 24 "$manifest"
RC
x86_64-w64-mingw32-windres "$work/bare.rc" -O coff -o "$work/bare_rc.o"
x86_64-w64-mingw32-g++-win32 -std=c++20 -O2 -DUNICODE -D_UNICODE -DWIN32_LEAN_AND_MEAN \
  "$root/bench/bare_window_win32.cpp" "$work/bare_rc.o" -o "$work/bare_window.exe" \
  -mwindows -municode -static -static-libgcc -static-libstdc++ -Wl,--no-insert-timestamp -s -luser32 -lgdi32 -lcomctl32
g++ -std=c++20 -O2 "$root/bench/wait_mapped.cpp" -o "$work/wait_mapped" -lX11 -lXdamage
cp "$exe" "$work/tavrel.exe"

export WINEPREFIX=$work/prefix HOME=$work/home WINEDEBUG=-all LANG=C.UTF-8 LC_ALL=C.UTF-8
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
mkdir -p "$HOME"
timeout 300 wineboot -i >"$work/wineboot.log" 2>&1 || { cat "$work/wineboot.log" >&2; exit 1; }
timeout 60 wineserver -w
# Chinese glyphs for the UI faces, as Windows links its UI fonts to its
# Chinese fonts (without this both draw boxes).
link=$(printf 'NotoSansCJK-Regular.ttc,Noto Sans CJK SC\0\0' | iconv -f UTF-8 -t UTF-16LE | od -An -v -tx1 |
  tr -s ' \n' ' ' | sed 's/^ //; s/ $//; s/ /,/g')
{
  echo "Windows Registry Editor Version 5.00"
  echo
  echo '[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink]'
  for face in "Tahoma" "MS Shell Dlg" "MS Shell Dlg 2" "Microsoft Sans Serif" "Segoe UI"; do
    echo "\"$face\"=hex(7):$link"
  done
} >"$work/fonts.reg"
wine regedit /S 'Z:'"${work//\//\\}"'\fonts.reg' >/dev/null 2>&1 || true
timeout 60 wineserver -w
# One server for the whole run, as a running Windows has.
wineserver -p
wine cmd /c exit >/dev/null 2>&1 || true

names=(tavrel bare)
programs=("$work/tavrel.exe" "$work/bare_window.exe")
measure() { # measure <index> <result file or /dev/null>
  "$work/wait_mapped" --hwm-at 2000 Tavrelv1.2 wine "${programs[$1]}" >>"$2" 2>>"$work/programs.log" || {
    cat "$work/programs.log" >&2
    echo "bench: measuring ${programs[$1]} failed" >&2
    exit 1
  }
}
run_pairs

mean() { awk -v c="$2" '{s += $c} END {print s / NR}' "$1"; }
report() { # report <label> <column> <unit> <scale>
  awk -v l="$1" -v u="$3" -v s="$4" -v a="$(median "$work/tavrel" "$2")" -v b="$(median "$work/bare" "$2")" \
    -v am="$(mean "$work/tavrel" "$2")" -v bm="$(mean "$work/bare" "$2")" -v p="$(paired "$2")" 'BEGIN {
    printf "%-28s tavrel %7.1f %s (mean %7.1f), bare %7.1f %s (mean %7.1f), ratio %.3f (paired %.3f)\n",
      l ":", a / s, u, am / s, b / s, u, bm / s, a / b, p }'
}
echo "Windows start-up under $(wine --version), $runs alternating pairs (display $DISPLAY, openbox); medians:"
report "start-up to mapped" 2 ms 1
report "start-up to first paint" 4 ms 1
report "peak RSS at 2 s (VmHWM)" 6 MiB 1024
report "  CPU time until mapped" 14 ms 1
report "  CPU time until first paint" 16 ms 1
report "close to exit" 10 ms 1
