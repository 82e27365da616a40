#!/usr/bin/env bash
# Installs the Debian 12 packages that one command needs, and nothing more:
#   scripts/setup.sh [run|test|bench|package|fuzz|all]   (default: all)
# `make run` asks for `run` (build and start the calculator), `make test` for
# `test`, `make bench` for `bench`, `make package` for `package` and
# scripts/fuzz.sh for `fuzz`; CI asks for `all`. Each set includes what
# building needs. Safe to run again: it installs only what is missing.
set -euo pipefail

what="${1:-all}"

# Building the calculator and starting it: compiler, CMake and Ninja, Qt's
# development files (with OpenGL's headers, which Qt's CMake files look
# for, and the platform headers through which the window states its fixed
# size to a Wayland compositor), the X11 platform plug-in and a font with
# the Chinese glyphs.
run_packages=(
  build-essential cmake ninja-build
  qt6-base-dev qt6-base-private-dev libgl-dev
  qt6-qpa-plugins fonts-noto-cjk
)

# Every test of `make test` and `make dev-test`.
test_packages=(
  # the number-text tests under a comma-decimal locale
  locales
  # real windows: a private X server, a window manager, X tools, a session bus
  xvfb openbox xdotool x11-utils xauth dbus-daemon
  # the exit checks: leaks (valgrind) and the colour table's release (gdb)
  valgrind gdb
  # the accessibility bus and a screen reader's view of the program (AT-SPI)
  at-spi2-core python3-pyatspi dbus-x11
  # Wayland: compositors (headless, nested and with XWayland), Qt's plug-in
  weston mutter xwayland qt6-wayland
  # packaging checks: desktop entry, AppStream, icons, the Debian package
  desktop-file-utils appstream lintian dpkg-dev file librsvg2-bin icoutils netpbm
)

# `make bench`: Google Benchmark, the X probes' libraries and a real X session.
bench_packages=(
  libbenchmark-dev libx11-dev libxtst-dev libxdamage-dev
  xvfb openbox x11-utils dbus-daemon
)

# `make package`: the Debian package, its checks, and a start of the
# installed program in a private X server.
package_packages=(
  dpkg-dev lintian file
  xvfb openbox xdotool x11-utils dbus-daemon
)

# scripts/fuzz.sh: clang and its libFuzzer runtime.
fuzz_packages=(clang libclang-rt-14-dev)

# The window screenshot of the AppStream metadata (scripts/screenshot.sh)
# and the icon images (scripts/make_icons.sh); only `all` brings these.
tool_packages=(x11-apps netpbm librsvg2-bin icoutils)

case "$what" in
run) packages=("${run_packages[@]}") ;;
test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
bench) packages=("${run_packages[@]}" "${bench_packages[@]}") ;;
package) packages=("${run_packages[@]}" "${package_packages[@]}") ;;
fuzz) packages=("${run_packages[@]}" "${fuzz_packages[@]}") ;;
all)
  packages=("${run_packages[@]}" "${test_packages[@]}" "${bench_packages[@]}"
    "${package_packages[@]}" "${fuzz_packages[@]}" "${tool_packages[@]}")
  ;;
*)
  echo "usage: scripts/setup.sh [run|test|bench|package|fuzz|all]" >&2
  exit 2
  ;;
esac

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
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

if [ "${#missing[@]}" -gt 0 ]; then
  echo "setup ($what): installing ${missing[*]}"
  as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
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
