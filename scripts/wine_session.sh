# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the tests that run the Windows program in a real window under
# Wine: a private X server with openbox (scripts/x11_session.sh) and a
# private Wine prefix with its own HOME, made anew for the session
# (scripts/wine_prefix.sh) and removed with it. Stops only what it started.
#   require_wine                       exits 77 ("skipped: ...") without Wine
#   start_wine_session [dpi=N] [high-contrast]
#   stop_wine_session
#   wine_start <exe> [arguments]       starts a program, sets wine_pid
#   wine_output <exe> [arguments]      runs a program to its end, prints its
#                                      output, returns its status
#   wine_session_report                what the session looked like
# After start: DISPLAY, WINEPREFIX, HOME, WINEDEBUG, WINEDLLOVERRIDES are
# exported; wine_session_dir is a scratch folder that goes with the session.

source "$(dirname "${BASH_SOURCE[0]}")/x11_session.sh"
source "$(dirname "${BASH_SOURCE[0]}")/wine_prefix.sh"

wine_session_dir=""
wine_pids=()

require_wine() {
  local tool
  if ! command -v wine >/dev/null 2>&1; then
    echo "skipped: Wine is not installed (Debian package wine; Debian testing's archive has none at the moment)"
    exit 77
  fi
  for tool in xdotool:xdotool xwd:x11-apps; do
    command -v "${tool%%:*}" >/dev/null ||
      { echo "wine session: ${tool%%:*} is missing (Debian package ${tool#*:}; scripts/setup.sh installs it)" >&2; exit 1; }
  done
}

# The registry settings that a session starts with, as a .reg file:
# Chinese glyphs for the UI fonts (without Tahoma the UI faces resolve to
# Noto Sans, which has none; Windows links its UI fonts to its Chinese
# fonts the same way), and optionally the DPI and a high-contrast scheme.
wine_session_registry() {
  local dpi="$1" contrast="$2" face link
  # REG_MULTI_SZ as a REGEDIT4 file writes it: the ANSI bytes in hex,
  # ending in two NULs.
  link=$(printf 'NotoSansCJK-Regular.ttc,Noto Sans CJK SC\0\0' | od -An -v -tx1 |
    tr -s ' \n' ' ' | sed 's/^ //; s/ $//; s/ /,/g')
  echo "REGEDIT4"
  echo
  echo '[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink]'
  for face in "Tahoma" "Tahoma Bold" "MS Shell Dlg" "MS Shell Dlg 2" "Microsoft Sans Serif" "Segoe UI" \
    "Arial" "Noto Sans" "DejaVu Sans"; do
    echo "\"$face\"=hex(7):$link"
  done
  if [ -n "$dpi" ]; then
    echo
    echo '[HKEY_CURRENT_USER\Control Panel\Desktop]'
    printf '"LogPixels"=dword:%08x\n' "$dpi"
    echo
    echo '[HKEY_CURRENT_CONFIG\Software\Fonts]'
    printf '"LogPixels"=dword:%08x\n' "$dpi"
  fi
  if [ "$contrast" = yes ]; then
    # Windows' "High Contrast Black": white text on black, links yellow,
    # selections cyan, grey text green.
    echo
    echo '[HKEY_CURRENT_USER\Control Panel\Colors]'
    cat <<'COLOURS'
"ActiveBorder"="255 255 255"
"ActiveTitle"="0 0 0"
"AppWorkspace"="0 0 0"
"Background"="0 0 0"
"ButtonAlternateFace"="0 0 0"
"ButtonDkShadow"="255 255 255"
"ButtonFace"="0 0 0"
"ButtonHilight"="255 255 255"
"ButtonLight"="255 255 255"
"ButtonShadow"="128 128 128"
"ButtonText"="255 255 255"
"GradientActiveTitle"="0 0 0"
"GradientInactiveTitle"="0 0 0"
"GrayText"="63 242 63"
"Hilight"="26 235 255"
"HilightText"="0 0 0"
"HotTrackingColor"="255 255 0"
"InactiveBorder"="255 255 255"
"InactiveTitle"="0 0 0"
"InactiveTitleText"="0 255 0"
"InfoText"="255 255 255"
"InfoWindow"="0 0 0"
"Menu"="0 0 0"
"MenuBar"="0 0 0"
"MenuHilight"="26 235 255"
"MenuText"="255 255 255"
"Scrollbar"="0 0 0"
"TitleText"="255 255 255"
"Window"="0 0 0"
"WindowFrame"="255 255 255"
"WindowText"="255 255 255"
COLOURS
    echo
    echo '[HKEY_CURRENT_USER\Control Panel\Accessibility\HighContrast]'
    echo '"Flags"="127"'
    echo '"High Contrast Scheme"="High Contrast Black"'
  fi
}

# Waits, up to <seconds>, until the session's wineserver has ended.
wait_for_wineserver() {
  timeout "$1" wineserver -w >/dev/null 2>&1
}

start_wine_session() {
  local dpi="" contrast=no option
  for option in "$@"; do
    case "$option" in
      dpi=*) dpi="${option#dpi=}" ;;
      high-contrast) contrast=yes ;;
      *) echo "wine session: unknown option $option" >&2; return 1 ;;
    esac
  done
  start_x11_session 1920x1080 || return 1
  wine_session_dir=$(mktemp -d "${TMPDIR:-/tmp}/tavrel-wine-session.XXXXXX")
  export WINEPREFIX="$wine_session_dir/prefix"
  export HOME="$wine_session_dir/home"
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  export LANG=C.UTF-8
  mkdir -p "$HOME"
  # A fresh prefix (made by wineboot: about 15 s, up to two minutes on a
  # loaded machine; or a copy of one, scripts/wine_prefix.sh).
  if ! new_wine_prefix >"$wine_session_dir/wineboot.log" 2>&1; then
    echo "wine session: wineboot -i failed or took over 180 s" >&2
    cat "$wine_session_dir/wineboot.log" >&2
    return 1
  fi
  wine_session_registry "$dpi" "$contrast" >"$wine_session_dir/session.reg"
  # Under load the first command in a new prefix can fail once: retry.
  if ! wine regedit /S "$wine_session_dir/session.reg" >>"$wine_session_dir/wineboot.log" 2>&1; then
    wait_for_wineserver 60
    wine regedit /S "$wine_session_dir/session.reg" >>"$wine_session_dir/wineboot.log" 2>&1 ||
      { echo "wine session: regedit failed" >&2; cat "$wine_session_dir/wineboot.log" >&2; return 1; }
  fi
  # The settings are read when a process starts; let this server go so
  # that the program's own starts from the registry as written.
  wineserver -k >/dev/null 2>&1
  wait_for_wineserver 30
}

# Starts a Windows program in the session, in the background; wine_pid is
# its process (wine returns the program's exit status).
wine_start() {
  wine "$@" >>"$wine_session_dir/programs.log" 2>&1 &
  wine_pid=$!
  wine_pids+=("$wine_pid")
}

# Runs a Windows program to its end and prints what it wrote. Through a
# file, not a pipe: the Wine services that a program's start brings up
# inherit its standard output and hold a pipe open long after the program
# has ended, so that $(wine ...) would wait for them.
wine_output() {
  local status
  wine "$@" >"$wine_session_dir/output" 2>"$wine_session_dir/output.err" </dev/null
  status=$?
  cat "$wine_session_dir/output"
  return "$status"
}

stop_wine_session() {
  local pid
  for pid in "${wine_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  if [ -n "$wine_session_dir" ] && [ -n "${WINEPREFIX:-}" ]; then
    wineserver -k >/dev/null 2>&1 || true
    wait_for_wineserver 30
  fi
  for pid in "${wine_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  wine_pids=()
  stop_x11_session
  [ -n "$wine_session_dir" ] && rm -rf "$wine_session_dir"
  wine_session_dir=""
}

wine_session_report() {
  echo "--- Wine programs' output"
  tail -n 40 "$wine_session_dir/programs.log" 2>/dev/null
  x11_session_report "${1:-}"
}
