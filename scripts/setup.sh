#!/usr/bin/env bash
# Installs the Debian packages that one command needs, and nothing more, on
# Debian 12 (bookworm), Debian 13 (trixie) or Debian testing (forky):
#   scripts/setup.sh [run|test|bench|package|fuzz|roots|all]   (default: all)
# `make run` asks for `run` (build and start the calculator), `make test` for
# `test`, `make bench` for `bench`, `make package` for `package` and
# scripts/fuzz.sh for `fuzz`, scripts/clean_root.sh for `roots`; CI asks
# for `all`. Each set includes what
# building needs. Safe to run again: it installs only what is missing.
# On any other system it says what to install by hand and exits with 2.
set -euo pipefail
cd "$(dirname "$0")/.."

what="${1:-all}"
case "$what" in
run | test | bench | package | fuzz | roots | all) ;;
*)
  echo "usage: scripts/setup.sh [run|test|bench|package|fuzz|roots|all]" >&2
  exit 2
  ;;
esac

# Every package below has the same name on all three releases (the
# fuzzers' runtime is named through clang's default, libclang-rt-dev, not a
# version); Plasma's packages come only from Debian 13 on (below). A stable release is known by its number; testing has none in
# /etc/os-release (no VERSION_ID), only its codename.
os_id="" os_version="" os_codename="" os_name="this system"
if [ -r /etc/os-release ]; then
  # shellcheck disable=SC1091
  os_id=$(. /etc/os-release && echo "${ID:-}")
  os_version=$(. /etc/os-release && echo "${VERSION_ID:-}")
  os_codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
  os_name=$(. /etc/os-release && echo "${PRETTY_NAME:-${ID:-this system}}")
fi
case "$os_id:$os_version:$os_codename" in
debian:12:*) release=12 ;;
debian:13:*) release=13 ;;
debian::forky) release=testing ;;
*)
  echo "setup: supports Debian 12 (bookworm), Debian 13 (trixie) and Debian testing (forky), not ${os_name}; install by hand a C++20 compiler, CMake 3.25 or later, Ninja and Qt 6.4 or later (Widgets, Test, the xcb plug-in and its private headers) with a Chinese font, then run: cmake --preset release && cmake --build --preset release" >&2
  exit 2
  ;;
esac

# Building the calculator and starting it: compiler, CMake and Ninja, Qt's
# development files (with OpenGL's headers, which Qt's CMake files look
# for, and Qt's private headers: its high-DPI scaling, which zooms the window
# for the desktop's larger text, and before Qt 6.8 the window stating its fixed
# size to a Wayland compositor), the X11 platform plug-in and a font with
# the Chinese glyphs.
run_packages=(
  build-essential cmake ninja-build
  qt6-base-dev qt6-base-private-dev libgl-dev
  qt6-qpa-plugins fonts-noto-cjk
)

# Every test of `make test` and `make dev-test`; each tool is here with the
# test that calls it.
test_packages=(
  # the number-text tests under a comma-decimal locale
  locales
  # real windows: a private X server, a window manager, X tools (xdotool,
  # xprop and xwininfo, xwd for the pixels of a window), a session bus
  xvfb openbox xdotool x11-utils x11-apps xauth dbus-daemon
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
# Plasma 6's platform theme and the Breeze style, from Debian 13 on (Debian
# 12's Plasma is built on Qt 5; there Qt's own KDE theme stands in).
if [ "$release" != 12 ]; then
  test_packages+=(plasma-integration kde-style-breeze)
fi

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

# The window screenshot of the AppStream metadata (scripts/screenshot.sh)
# and the icon images (scripts/make_icons.sh); only `all` brings these.
tool_packages=(x11-apps netpbm librsvg2-bin icoutils)

case "$what" in
run) packages=("${run_packages[@]}") ;;
test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
bench) packages=("${run_packages[@]}" "${bench_packages[@]}") ;;
package) packages=("${run_packages[@]}" "${package_packages[@]}") ;;
fuzz) packages=("${run_packages[@]}" "${fuzz_packages[@]}") ;;
roots) packages=("${roots_packages[@]}") ;;
all)
  packages=("${run_packages[@]}" "${test_packages[@]}" "${bench_packages[@]}"
    "${package_packages[@]}" "${fuzz_packages[@]}" "${roots_packages[@]}"
    "${tool_packages[@]}")
  ;;
esac

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}
apt_get() {
  as_root env DEBIAN_FRONTEND=noninteractive apt-get "$@"
}

missing=()
declare -A seen=()
for p in "${packages[@]}"; do
  [ -n "${seen[$p]:-}" ] && continue
  seen[$p]=1
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

updated=0
if [ "${#missing[@]}" -gt 0 ]; then
  echo "setup ($what, Debian $release): installing ${missing[*]}"
  apt_get update -qq
  updated=1
  apt_get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The package build needs what debian/control declares, and only that;
# `make test` builds the package too (tests/packaging).
if [ "$what" = package ] || [ "$what" = test ] || [ "$what" = all ]; then
  if ! dpkg-checkbuilddeps debian/control >/dev/null 2>&1; then
    echo "setup ($what, Debian $release): installing the Build-Depends of debian/control"
    [ "$updated" = 1 ] || apt_get update -qq
    apt_get build-dep -y -qq --no-install-recommends ./ >/dev/null
  fi
fi

# The number texts must not follow the user's decimal separator; the tests
# prove it under German, whose separator is a comma.
if [ "$what" = test ] || [ "$what" = all ]; then
  if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    echo "setup: generating the de_DE.UTF-8 locale"
    as_root sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | as_root tee -a /etc/locale.gen >/dev/null
    as_root locale-gen >/dev/null
  fi
fi
