#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing Tavrel
# need, and the comma-decimal locale that the number-text tests run under.
# Safe to run again: it installs only what is missing.
set -euo pipefail

packages=(
  # build
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  # run: the X11 and offscreen platform plugins, a font with the Chinese glyphs
  qt6-qpa-plugins libqt6svg6 fonts-noto-cjk
  # test and measure
  libbenchmark-dev locales xvfb openbox xdotool x11-utils xauth
  # fuzzing with libFuzzer and leak checks
  clang libclang-rt-14-dev valgrind
  # packaging: icons, desktop entry, AppStream, Debian package checks
  librsvg2-bin icoutils desktop-file-utils appstream lintian dpkg-dev file
  # the window screenshot for the AppStream metadata (xwd), the icon palette
  # images and checks (netpbm)
  x11-apps netpbm
  # accessibility tree checks
  at-spi2-core python3-pyatspi dbus-x11
  # start-up and interaction timing: the X helpers (Xlib, XTest, DAMAGE), a
  # session bus as on a desktop, and the tools that show where start-up goes
  libx11-dev libxtst-dev libxdamage-dev dbus-daemon strace linux-perf
  # exit checks: counts the colour table's release at exit
  gdb
)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The number texts must not follow the user's decimal separator; the tests
# prove it under German, whose separator is a comma.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  echo "setup: generating the de_DE.UTF-8 locale"
  as_root sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | as_root tee -a /etc/locale.gen >/dev/null
  as_root locale-gen >/dev/null
fi
