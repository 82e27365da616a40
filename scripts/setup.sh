#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the packages that one command needs, and nothing more, on Debian
# and the systems built on Debian or Ubuntu with apt: proven on Debian 12
# (bookworm), 13 (trixie) and testing (forky); tried by the same package
# names on Ubuntu 24.04 LTS and later, Linux Mint, Pop!_OS, elementary OS.
#   scripts/setup.sh [run|test|bench|package|fuzz|roots|windows|all]   (default: all)
# `make run` asks for `run` (build and start the calculator), `make test` for
# `test`, `make bench` for `bench`, `make package` for `package` and
# scripts/fuzz.sh for `fuzz`, scripts/clean_root.sh for `roots`; `windows`
# brings the tools that cross-build the Windows front-end and its installer;
# CI asks for `all`. Each set includes what building needs. Safe to run
# again: it installs only what is missing, and asks for root (sudo) only then.
# Where apt does not know a package the command needs, or offers a Qt older
# than 6.4, it says so in one line and exits with 2, installing nothing; on a
# system without apt it says what to install by hand and exits with 2.
# TAVREL_OS_RELEASE names another os-release file (the set-up's tests give
# it the files of other systems, with apt and dpkg stubbed on PATH).
# While another program holds the package manager's lock, it waits for it
# (up to TAVREL_APT_WAIT seconds, 300 unless set) and says so in one line,
# and exits with 2 naming that program if it does not let go.
set -euo pipefail
cd "$(dirname "$0")/.."

what="${1:-all}"
case "$what" in
run | test | bench | package | fuzz | roots | windows | all) ;;
*)
  echo "usage: scripts/setup.sh [run|test|bench|package|fuzz|roots|windows|all]" >&2
  exit 2
  ;;
esac

# The family is told by ID and ID_LIKE: Ubuntu names itself "ubuntu" with
# ID_LIKE=debian, its derivatives name "ubuntu" (and often "debian") in
# ID_LIKE. Which release it is does not matter here; what apt offers does.
os_release="${TAVREL_OS_RELEASE:-/etc/os-release}"
os_family="" os_name="this system"
if [ -r "$os_release" ]; then
  # shellcheck disable=SC1090
  os_family=$(. "$os_release" && echo " ${ID:-} ${ID_LIKE:-} ")
  # shellcheck disable=SC1090
  os_name=$(. "$os_release" && echo "${PRETTY_NAME:-${ID:-this system}}")
fi
case "$os_family" in
*" debian "* | *" ubuntu "*) apt_family=1 ;;
*) apt_family=0 ;;
esac
if [ "$what" = windows ]; then
  by_hand="CMake, Ninja, MinGW-w64's GCC for x86-64 (win32 threads), wixl, msitools, gcab and zip"
else
  by_hand="a C++20 compiler, CMake 3.25 or later, Ninja and Qt 6.4 or later (Widgets, Test, the xcb plug-in and its private headers) with a Chinese font, then run: cmake --preset release && cmake --build --preset release"
fi
if [ "$apt_family" = 0 ] || ! command -v apt-get >/dev/null || ! command -v apt-cache >/dev/null; then
  echo "setup: supports Debian 12 or later and Ubuntu 24.04 LTS or later (and the systems built on them, with apt), not ${os_name}; install by hand ${by_hand}" >&2
  exit 2
fi

# Building the calculator and starting it: compiler, CMake and Ninja, Qt's
# development files (with OpenGL's headers, which Qt's CMake files look
# for, and Qt's private headers: its high-DPI scaling, which zooms the window
# for the desktop's larger text, and before Qt 6.8 the window stating its fixed
# size to a Wayland compositor), the X protocol's C binding (the window asks
# the window manager for its frame before it maps), the X11 platform plug-in
# and a font with the Chinese glyphs.
run_packages=(
  build-essential cmake ninja-build
  qt6-base-dev qt6-base-private-dev libgl-dev libxcb1-dev
  qt6-qpa-plugins fonts-noto-cjk
)

# Every test of `make test` and `make dev-test`; each tool is here with the
# test that calls it.
test_packages=(
  # the number-text tests under a comma-decimal locale
  locales
  # real windows: a private X server, a window manager, X tools (xdotool,
  # xprop and xwininfo, xwd for the pixels of a window), a session bus, and
  # Xlib's headers for the probe that follows a window from outside
  xvfb openbox xdotool x11-utils x11-apps xauth dbus-daemon libx11-dev libxdamage-dev
  # the exit checks: leaks (valgrind) and the colour table's release (gdb)
  valgrind gdb
  # the accessibility bus and a screen reader's view of the program
  # (AT-SPI), and the screen reader itself
  at-spi2-core python3-pyatspi dbus-x11 orca
  # Wayland: compositors (headless, nested and with XWayland), Qt's plug-in
  weston mutter xwayland qt6-wayland
  # the display tests repeated under load (scripts/load_rounds.sh)
  stress-ng
  # packaging checks: desktop entry, AppStream, icons, the Debian package
  desktop-file-utils appstream lintian dpkg-dev file librsvg2-bin icoutils netpbm
  # the desktops people run: GNOME's and Xfce's Qt platform theme (GTK 3,
  # with its high-contrast themes built in), the desktops' faces, and xrdb
  # for Xft.dpi
  qt6-gtk-platformtheme fonts-cantarell fonts-noto-core
  fonts-dejavu-core x11-xserver-utils
)
# Tests that want more than every system offers, decided below by what
# apt offers: Plasma 6's platform theme and the Breeze style (asked for only
# where apt's plasma-integration is Plasma 6 or later: Plasma 5's, as on
# Debian 12 and Ubuntu 24.04, is built on Qt 5 and does nothing for a Qt 6
# program, and there Qt's own KDE theme stands in), Wine, which runs the
# Windows build (left out, with a line, where apt does not know it, as on
# Debian testing while Wine is out of its archive), and the window managers
# of the desktops people run besides openbox and mutter: Xfce's xfwm4 and
# Plasma's KWin for X11 with its Breeze decoration (Plasma 5's on Debian 12,
# Plasma 6's from Debian 13 on, the same names everywhere), each left out,
# with a line, where apt does not know it; its tests then skip.
plasma_packages=(plasma-integration kde-style-breeze)
wine_packages=(wine wine64)
wm_packages=(xfwm4 kwin-x11 kwin-style-breeze)

# `make bench`: Google Benchmark, the X probes' libraries and a real X session.
bench_packages=(
  libbenchmark-dev libx11-dev libxtst-dev libxdamage-dev
  xvfb openbox x11-utils dbus-daemon
)

# `make package`: the builder's tools and the package's checks, then the
# Build-Depends of debian/control (installed below with apt-get build-dep).
package_packages=(
  dpkg-dev lintian file appstream desktop-file-utils
  xvfb openbox xdotool x11-utils dbus-daemon
)

# scripts/fuzz.sh: clang and its libFuzzer runtime.
fuzz_packages=(clang libclang-rt-dev)

# scripts/clean_root.sh: minimal Debian roots to test in, and an X server
# with a window manager that the root's `make run` shows its window on.
roots_packages=(mmdebstrap git xvfb openbox xdotool x11-utils dbus-daemon)

# The Windows front-end: MinGW-w64's C++ cross compiler for x86-64 with the
# win32 thread model (the program starts no threads, and this model links no
# threads library into the .exe), its headers and libraries, and wixl,
# msitools, gcab and zip for its installer and archive.
windows_packages=(
  build-essential cmake ninja-build
  g++-mingw-w64-x86-64-win32 binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev
  wixl msitools gcab zip
)

# The window screenshot of the AppStream metadata (scripts/screenshot.sh)
# and the icon images (scripts/make_icons.sh); only `all` brings these.
tool_packages=(x11-apps netpbm librsvg2-bin icoutils)

plasma=0 wine=0 wms=0
case "$what" in
run) packages=("${run_packages[@]}") ;;
test)
  packages=("${run_packages[@]}" "${test_packages[@]}" "${windows_packages[@]}")
  plasma=1 wine=1 wms=1
  ;;
bench) packages=("${run_packages[@]}" "${bench_packages[@]}") ;;
package) packages=("${run_packages[@]}" "${package_packages[@]}") ;;
fuzz) packages=("${run_packages[@]}" "${fuzz_packages[@]}") ;;
roots) packages=("${roots_packages[@]}") ;;
windows) packages=("${windows_packages[@]}") ;;
all)
  packages=("${run_packages[@]}" "${test_packages[@]}" "${bench_packages[@]}"
    "${package_packages[@]}" "${fuzz_packages[@]}" "${roots_packages[@]}"
    "${windows_packages[@]}" "${tool_packages[@]}")
  plasma=1 wine=1 wms=1
  ;;
esac

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}
apt_get() {
  wait_for_package_manager
  as_root env DEBIAN_FRONTEND=noninteractive apt-get "$@"
}

# apt and dpkg hold these lock files while they work. Another apt holding
# one (unattended-upgrades for minutes after boot, a software centre) would
# make apt-get fail at once with "Could not get lock": the set-up waits for
# it instead, saying so in one line, up to TAVREL_APT_WAIT seconds (300
# unless set), then goes on, or exits 2 with a line naming the process that
# still holds it. TAVREL_DPKG_LOCKS names other lock files, space-separated
# (the set-up's tests hold locks of their own, never the system's).
read -r -a dpkg_locks <<<"${TAVREL_DPKG_LOCKS:-/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock /var/cache/apt/archives/lock}"
apt_wait=${TAVREL_APT_WAIT:-300}

# opener_of <file>: the first other process that has the file open (found
# through /proc/*/fd, for a lock that /proc/locks names no process for).
opener_of() {
  local fd
  for fd in /proc/[0-9]*/fd/*; do
    if [ "$(readlink "$fd" 2>/dev/null)" = "$1" ]; then
      fd=${fd#/proc/}
      [ "${fd%%/*}" != "$$" ] && echo "${fd%%/*}" && return 0
    fi
  done
  return 0
}

# lock_holder: sets `holder` to "process <pid> (<name>) holds <file>" for
# the first lock file that a process has locked (dpkg's and apt's fcntl
# locks and flock locks alike are in /proc/locks, by device and inode), or
# to nothing when none is held.
lock_holder() {
  local f dev ino key pid name
  holder=""
  [ -r /proc/locks ] || return 0
  for f in "${dpkg_locks[@]}"; do
    [ -e "$f" ] || continue
    read -r dev ino < <(stat -L -c '%d %i' "$f" 2>/dev/null) || continue
    key=$(printf '%02x:%02x:%d' $((((dev >> 8) & 0xfff) | ((dev >> 32) & ~0xfff))) \
      $(((dev & 0xff) | ((dev >> 12) & ~0xff))) "$ino")
    # (Lines with "->" are processes waiting for the lock, not holding it.)
    pid=$(awk -v key="$key" '!/->/ { for (i = 2; i <= NF; i++) if ($i == key) { print $(i - 1); exit } }' /proc/locks)
    [ -n "$pid" ] || continue
    # A lock names the process that took it, which may have ended and left
    # it to a child; or none (-1). Then the holder is who has the file open.
    name=$(cat "/proc/$pid/comm" 2>/dev/null) || name=""
    if [ -z "$name" ] || ! [[ "$pid" =~ ^[1-9][0-9]*$ ]]; then
      pid=$(opener_of "$f")
      name=$(cat "/proc/${pid:-none}/comm" 2>/dev/null) || name="unknown"
    fi
    holder="process ${pid:-unknown} ($name) holds $f"
    return 0
  done
}

wait_for_package_manager() {
  local start=$SECONDS
  lock_holder
  [ -n "$holder" ] || return 0
  echo "setup: waiting for the package manager, which another program is using: $holder (up to $apt_wait s)"
  while [ -n "$holder" ]; do
    if [ $((SECONDS - start)) -ge "$apt_wait" ]; then
      echo "setup: the package manager is still busy after $apt_wait s: $holder; run the set-up again once it has finished" >&2
      exit 2
    fi
    sleep 1
    lock_holder
  done
}

optional=()
[ "$plasma" = 1 ] && optional+=("${plasma_packages[@]}")
[ "$wine" = 1 ] && optional+=("${wine_packages[@]}")
[ "$wms" = 1 ] && optional+=("${wm_packages[@]}")

# What is installed already, asked of dpkg in one call (packages it has
# never seen it names on stderr).
declare -A installed=()
while read -r p status; do
  if [ "$status" = "install ok installed" ]; then installed[$p]=1; fi
done < <(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" "${optional[@]}" 2>/dev/null || true)

# ask_apt <package>...: fills `candidate` with the version apt would install
# for each package it knows; a package that it does not know, or knows only
# as a name that others provide, gets none.
declare -A candidate=()
ask_apt() {
  local name version
  candidate=()
  while read -r name version; do
    candidate[$name]=$version
  done < <(apt-cache policy "$@" | awk '
    /^[^ ].*:$/ { name = substr($0, 1, length($0) - 1) }
    $1 == "Candidate:" && $2 != "(none)" { print name, $2 }')
}

# at_least <Debian version> <major> <minor>: whether the upstream version
# (after any epoch) is major.minor or later.
at_least() {
  local v="${1#*:}" major minor
  [[ "$v" =~ ^([0-9]+)\.([0-9]+) ]] || return 1
  major=${BASH_REMATCH[1]} minor=${BASH_REMATCH[2]}
  [ "$major" -gt "$2" ] || { [ "$major" -eq "$2" ] && [ "$minor" -ge "$3" ]; }
}

# offered_or_left_out <list> <package>...: each optional package that is not
# installed goes to `install` where apt offers it, else to the named list.
offered_or_left_out() {
  local -n out=$1
  local p
  shift
  for p in "$@"; do
    [ -n "${installed[$p]:-}" ] && continue
    if [ -n "${candidate[$p]:-}" ]; then install+=("$p"); else out+=("$p"); fi
  done
  return 0
}

# choose: from apt's answers in `candidate`, the packages to install
# (`install`), the ones the command needs that apt does not know (`unknown`),
# the optional ones left out (`left_out` for Wine, `wms_left_out` for the
# window managers), and `old_qt`, the Qt version when apt offers one older
# than 6.4 (the oldest that the program builds with).
choose() {
  local p wanted=("${packages[@]}")
  install=() unknown=() left_out=() wms_left_out=() old_qt=""
  if [ "$plasma" = 1 ] && at_least "${candidate[plasma-integration]:-}" 6 0; then
    wanted+=("${plasma_packages[@]}")
  fi
  declare -A seen=()
  for p in "${wanted[@]}"; do
    [ -n "${seen[$p]:-}" ] && continue
    seen[$p]=1
    [ -n "${installed[$p]:-}" ] && continue
    if [ -n "${candidate[$p]:-}" ]; then install+=("$p"); else unknown+=("$p"); fi
  done
  if [ "$wine" = 1 ]; then
    offered_or_left_out left_out "${wine_packages[@]}"
  fi
  if [ "$wms" = 1 ]; then
    offered_or_left_out wms_left_out "${wm_packages[@]}"
  fi
  if [ -n "${candidate[qt6-base-dev]:-}" ] && ! at_least "${candidate[qt6-base-dev]}" 6 4; then
    old_qt=$(sed 's/^[0-9]*://; s/[^0-9.].*//' <<<"${candidate[qt6-base-dev]}")
  fi
}

# apt is asked about what is not installed, about Qt's version whenever the
# command builds with Qt, and about Plasma's whenever the command may want
# it; first from the package lists as they are, which costs no root. Only
# when that leaves something to install, or unknown, are the lists updated
# (as root) and apt asked again: a machine that has everything stays
# untouched, even where a package is left out for good.
ask=()
for p in "${packages[@]}" "${optional[@]}"; do
  if [ -z "${installed[$p]:-}" ]; then ask+=("$p"); fi
done
if [[ " ${packages[*]} " == *" qt6-base-dev "* ]] && [ -n "${installed[qt6-base-dev]:-}" ]; then
  ask+=(qt6-base-dev)
fi
if [ "$plasma" = 1 ] && [ -n "${installed[plasma-integration]:-}" ]; then
  ask+=(plasma-integration)
fi
install=() unknown=() left_out=() wms_left_out=() old_qt=""
updated=0
if [ "${#ask[@]}" -gt 0 ]; then
  ask_apt "${ask[@]}"
  choose
  if [ "${#install[@]}" -gt 0 ] || [ "${#unknown[@]}" -gt 0 ]; then
    apt_get update -qq
    updated=1
    ask_apt "${ask[@]}"
    choose
  fi
fi
if [ -n "$old_qt" ]; then
  echo "setup: ${os_name} offers Qt ${old_qt} (qt6-base-dev), and Tavrel needs Qt 6.4 or later (as on Debian 12 and Ubuntu 24.04 LTS and later); install by hand ${by_hand}" >&2
  exit 2
fi
if [ "${#unknown[@]}" -gt 0 ]; then
  echo "setup: apt on ${os_name} does not know ${unknown[*]} (after apt-get update); add the archive that holds them (on Ubuntu: universe) or install by hand ${by_hand}" >&2
  exit 2
fi
if [ "${#left_out[@]}" -gt 0 ]; then
  echo "setup ($what, ${os_name}): apt does not offer ${left_out[*]} here: left out, and the tests that run the Windows build under Wine cannot run; everything else installs"
fi
if [ "${#wms_left_out[@]}" -gt 0 ]; then
  echo "setup ($what, ${os_name}): apt does not offer ${wms_left_out[*]} here: left out, and the window tests under that window manager skip; everything else installs"
fi
if [ "${#install[@]}" -gt 0 ]; then
  echo "setup ($what, ${os_name}): installing ${install[*]}"
  apt_get install -y -qq --no-install-recommends "${install[@]}" >/dev/null
fi

# The package build needs what debian/control declares, and only that;
# `make test` builds the package too (tests/packaging).
if [ "$what" = package ] || [ "$what" = test ] || [ "$what" = all ]; then
  if ! dpkg-checkbuilddeps debian/control >/dev/null 2>&1; then
    echo "setup ($what, ${os_name}): installing the Build-Depends of debian/control"
    [ "$updated" = 1 ] || apt_get update -qq
    apt_get build-dep -y -qq --no-install-recommends ./ >/dev/null
  fi
fi

# The number texts must not follow the user's decimal separator; the tests
# prove it under German, whose separator is a comma.
if [ "$what" = test ] || [ "$what" = all ]; then
  # (Read whole first: grep -q leaving a pipe early would fail it under pipefail.)
  locales=$(locale -a 2>/dev/null || true)
  if ! grep -qi '^de_DE\.utf-\?8$' <<<"$locales"; then
    echo "setup: generating the de_DE.UTF-8 locale"
    if [ -f /etc/locale.gen ]; then
      as_root sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
      grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | as_root tee -a /etc/locale.gen >/dev/null
      as_root locale-gen >/dev/null
    else
      # Ubuntu keeps its list of locales elsewhere; its locale-gen takes the name.
      as_root locale-gen de_DE.UTF-8 >/dev/null
    fi
  fi
fi
