#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What scripts/setup.sh chooses on the systems people run, with apt and dpkg
# stubbed (tests/setup/stub.sh first on PATH: no root, the machine's own apt
# untouched) and each system's os-release file given through
# TAVREL_OS_RELEASE: which systems it accepts, what it asks apt-get for, and
# the one line that a refused or incomplete system gets.
#   setup_choice.sh <source dir>
set -uo pipefail
src=$(cd "$1" && pwd)
here=$src/tests/setup
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=tests/checks.sh
source "$src/tests/checks.sh"

mkdir "$work/bin"
for name in apt-get apt-cache dpkg-query dpkg-checkbuilddeps id locale sudo; do
  ln -s "$here/stub.sh" "$work/bin/$name"
done

# set_up <os-release> <apt's answers> <installed> <command>: runs the set-up
# and sets `status`, `said` (its output lines, stdout and stderr), `calls`
# (apt-get's calls, "; " between them) and `asked` (what its install asked for).
set_up() {
  local state=$work/state
  rm -rf "$state" && mkdir "$state"
  if [ "$2" = - ]; then : >"$state/apt"; else cp "$here/apt/$2" "$state/apt"; fi
  if [ "$3" = - ]; then : >"$state/installed"; else tr ' ' '\n' <<<"$3" >"$state/installed"; fi
  : >"$state/calls"
  said=$(STUB_STATE=$state TAVREL_OS_RELEASE=$here/os-release/$1 TAVREL_DPKG_LOCKS=$work/no-lock PATH="$work/bin:$PATH" \
    bash "$src/scripts/setup.sh" "$4" 2>&1)
  status=$?
  calls=$(sed 's/ -y -qq --no-install-recommends//' "$state/calls" | paste -sd ';' | sed 's/;/; /g')
  asked=" $(sed -n 's/^apt-get install -y -qq --no-install-recommends //p' "$state/calls") "
}

run="build-essential cmake ninja-build qt6-base-dev qt6-base-private-dev libgl-dev libxcb1-dev qt6-qpa-plugins fonts-noto-cjk"
by_hand="install by hand a C++20 compiler, CMake 3.25 or later, Ninja and Qt 6.4 or later (Widgets, Test, the xcb plug-in and its private headers) with a Chinese font, then run: cmake --preset release && cmake --build --preset release"
windows="build-essential cmake ninja-build g++-mingw-w64-x86-64-win32 binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev wixl msitools gcab zip"
no_wine="apt does not offer wine wine64 here: left out, and the tests that run the Windows build under Wine cannot run; everything else installs"
no_kwin="apt does not offer kwin-x11 here: left out, and the window tests under that window manager skip; everything else installs"
wms="xfwm4 kwin-x11 kwin-style-breeze"

# Each system as a new user meets it, or with what is installed already:
# os-release | apt's answers | installed ("*" all that apt knows, "!x" but x)
#   | command | exit status | apt-get's calls | what it says ("\n" between lines)
rows=(
  "debian-12|debian-12|-|run|0|apt-get update -qq; apt-get install $run|setup (run, Debian GNU/Linux 12 (bookworm)): installing $run"
  "debian-13|debian-13|-|run|0|apt-get update -qq; apt-get install $run|setup (run, Debian GNU/Linux 13 (trixie)): installing $run"
  "debian-testing|debian-testing|-|run|0|apt-get update -qq; apt-get install $run|setup (run, Debian GNU/Linux forky/sid): installing $run"
  "ubuntu-24.04|ubuntu-24.04|-|run|0|apt-get update -qq; apt-get install $run|setup (run, Ubuntu 24.04.3 LTS): installing $run"
  "ubuntu-26.04|ubuntu-26.04|-|run|0|apt-get update -qq; apt-get install $run|setup (run, Ubuntu 26.04 LTS): installing $run"
  "linuxmint-22|ubuntu-24.04|-|run|0|apt-get update -qq; apt-get install $run|setup (run, Linux Mint 22): installing $run"
  "pop-24.04|ubuntu-24.04|-|run|0|apt-get update -qq; apt-get install $run|setup (run, Pop!_OS 24.04 LTS): installing $run"
  "elementary-8|ubuntu-24.04|-|run|0|apt-get update -qq; apt-get install $run|setup (run, elementary OS 8 Circe): installing $run"
  "ubuntu-22.04|ubuntu-22.04|-|run|2|apt-get update -qq|setup: Ubuntu 22.04.5 LTS offers Qt 6.2.4 (qt6-base-dev), and Tavrel needs Qt 6.4 or later (as on Debian 12 and Ubuntu 24.04 LTS and later); $by_hand"
  "ubuntu-24.04|ubuntu-24.04-without-universe|-|run|2|apt-get update -qq|setup: apt on Ubuntu 24.04.3 LTS does not know qt6-base-dev qt6-base-private-dev qt6-qpa-plugins (after apt-get update); add the archive that holds them (on Ubuntu: universe) or $by_hand"
  "fedora-41|-|-|run|2||setup: supports Debian 12 or later and Ubuntu 24.04 LTS or later (and the systems built on them, with apt), not Fedora Linux 41 (Workstation Edition); $by_hand"
  "arch|-|-|run|2||setup: supports Debian 12 or later and Ubuntu 24.04 LTS or later (and the systems built on them, with apt), not Arch Linux; $by_hand"
  "fedora-41|-|-|windows|2||setup: supports Debian 12 or later and Ubuntu 24.04 LTS or later (and the systems built on them, with apt), not Fedora Linux 41 (Workstation Edition); install by hand CMake, Ninja, MinGW-w64's GCC for x86-64 (win32 threads), wixl, msitools, gcab and zip"
  "debian-12|debian-12|-|windows|0|apt-get update -qq; apt-get install $windows|setup (windows, Debian GNU/Linux 12 (bookworm)): installing $windows"
  # Everything there: apt is neither updated nor asked to install, and no root is needed.
  "debian-13|debian-13|*|run|0||"
  "debian-12|debian-12|* !plasma-integration !kde-style-breeze|test|0||"
  "debian-testing|debian-testing|*|test|0||setup (test, Debian GNU/Linux forky/sid): $no_wine"
  "debian-12|debian-12|* !plasma-integration !kde-style-breeze !wine|test|0|apt-get update -qq; apt-get install wine|setup (test, Debian GNU/Linux 12 (bookworm)): installing wine"
  "debian-13|debian-13|* !xfwm4 !kwin-x11|test|0|apt-get update -qq; apt-get install xfwm4 kwin-x11|setup (test, Debian GNU/Linux 13 (trixie)): installing xfwm4 kwin-x11"
  # The window managers are left out where apt lacks them, as Wine is; the
  # rest installs.
  "debian-testing|debian-testing-without-kwin|* !xfwm4 !kwin-x11|test|0|apt-get update -qq; apt-get install xfwm4|setup (test, Debian GNU/Linux forky/sid): $no_wine\nsetup (test, Debian GNU/Linux forky/sid): $no_kwin\nsetup (test, Debian GNU/Linux forky/sid): installing xfwm4"
  "ubuntu-22.04|ubuntu-22.04|*|run|2||setup: Ubuntu 22.04.5 LTS offers Qt 6.2.4 (qt6-base-dev), and Tavrel needs Qt 6.4 or later (as on Debian 12 and Ubuntu 24.04 LTS and later); $by_hand"
)
for row in "${rows[@]}"; do
  IFS='|' read -r os apt installed command want_status want_calls want_said <<<"$row"
  want_said=${want_said//\\n/$'\n'}
  set_up "$os" "$apt" "$installed" "$command"
  what="$command on $os (apt: $apt, installed: $installed)"
  check "$what: exit status" "$want_status" "$status"
  check "$what: apt-get calls" "$want_calls" "$calls"
  check "$what: output" "$want_said" "$said"
done

# The test set on a new machine, from apt's answers: Plasma 6's theme where
# apt offers Plasma 6, Wine where apt knows it, the Windows tools everywhere.
# os-release | apt's answers | command | asked for | not asked for | the lines
#   besides "installing" ("\n" between them)
wanted=(
  "debian-12|debian-12|test|$windows $wms wine wine64 qt6-gtk-platformtheme orca locales|plasma-integration kde-style-breeze|"
  "debian-13|debian-13|test|$windows $wms wine wine64 plasma-integration kde-style-breeze||"
  "debian-testing|debian-testing|test|$windows $wms plasma-integration kde-style-breeze|wine wine64|setup (test, Debian GNU/Linux forky/sid): $no_wine"
  "debian-testing|debian-testing-without-kwin|test|$windows xfwm4 kwin-style-breeze plasma-integration|kwin-x11 wine wine64|setup (test, Debian GNU/Linux forky/sid): $no_wine\nsetup (test, Debian GNU/Linux forky/sid): $no_kwin"
  "ubuntu-24.04|ubuntu-24.04|test|$windows $wms wine wine64|plasma-integration kde-style-breeze|"
  "ubuntu-26.04|ubuntu-26.04|test|$windows $wms wine wine64 plasma-integration kde-style-breeze||"
  "debian-12|debian-12|all|$windows $wms wine wine64 mmdebstrap clang libbenchmark-dev|plasma-integration kde-style-breeze|"
  "debian-13|debian-13|all|$windows $wms wine wine64 plasma-integration kde-style-breeze mmdebstrap||"
  "debian-12|debian-12|run||$wms|"
)
for row in "${wanted[@]}"; do
  IFS='|' read -r os apt command yes no line <<<"$row"
  line=${line//\\n/$'\n'}
  set_up "$os" "$apt" - "$command"
  what="$command on $os"
  check "$what: exit status" 0 "$status"
  check "$what: apt-get updated first" "apt-get update -qq" "${calls%%;*}"
  for p in $yes; do
    check "$what: asks for $p" yes "$([[ "$asked" == *" $p "* ]] && echo yes || echo no)"
  done
  for p in $no; do
    check "$what: leaves out $p" no "$([[ "$asked" == *" $p "* ]] && echo yes || echo no)"
  done
  check "$what: besides the installing line, says" "$line" "$(grep -v '): installing ' <<<"$said")"
done

echo "Totals: ${passes} passed, ${failures} failed"
[ "$failures" -eq 0 ]
