#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# CI for the Debian package, meant for a clean Debian 12, 13 or testing root,
# as root, right after the clone and before anything else is installed:
#   1. installs the builder's tools (dpkg-dev) and the Build-Depends of
#      debian/control, nothing else, so that a build dependency left out of
#      debian/control fails the build;
#   2. builds the source and binary packages twice with dpkg-buildpackage
#      -us -uc (scripts/package.sh --build-only), in two folders at different
#      paths, one after the other, under different umasks and time zones,
#      the second without the tests (nocheck), and compares the .deb files
#      byte by byte; diffoscope shows where they differ when they do;
#   3. lintian --pedantic on the .dsc, the .changes and the .deb: any error
#      or warning fails;
#   4. the AppStream metadata and the desktop entry through this release's
#      validators, the checks of tests/packaging/check_deb.sh on the .deb;
#   5. installs the .deb with apt and starts the installed program in a
#      private X server (scripts/check_installed_package.sh), then runs the
#      source package's autopkgtest (debian/tests) on the built packages.
# Prints the time of each step, and the size and SHA-256 of each .deb.
#   scripts/build_debian_package.sh [<work dir>]   (default: /var/tmp/tavrel-deb)
set -uo pipefail
cd "$(dirname "$0")/.."
src=$PWD
work=${1:-/var/tmp/tavrel-deb}
export DEBIAN_FRONTEND=noninteractive

if [ "$(id -u)" -ne 0 ]; then
  echo "build_debian_package: installs packages, so it runs as root (in a clean root)" >&2
  exit 1
fi

status=0
step_start=0
begin() {
  echo "=== $*"
  step_start=$SECONDS
}
end() {
  echo "=== ($((SECONDS - step_start)) s)"
}
apt_install() {
  apt-get install -y -q --no-install-recommends "$@" >"$work/apt.log" 2>&1 || {
    cat "$work/apt.log"
    echo "build_debian_package: apt-get install $* failed" >&2
    exit 1
  }
}

rm -rf "$work"
mkdir -p "$work"
. /etc/os-release
echo "build_debian_package: $PRETTY_NAME, $(nproc) cores, source $src at $(git -C "$src" rev-parse --short HEAD 2>/dev/null)"

begin "build dependencies: dpkg-dev, then apt-get build-dep ./"
apt-get update -q >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; exit 1; }
apt_install dpkg-dev
# Recommends stay out: a package that only a recommendation brought in would
# hide a missing build dependency.
apt-get build-dep -y -q --no-install-recommends ./ >"$work/apt.log" 2>&1 || {
  cat "$work/apt.log"
  echo "build_debian_package: apt-get build-dep failed" >&2
  exit 1
}
grep -E '^[0-9]+ upgraded, [0-9]+ newly installed' "$work/apt.log"
end

# Two builds of the same files: the second at a longer path, later, with
# another umask and time zone, and with the nocheck option and build profile,
# which must not change a byte of the packages (the first build ran the
# tests; the second neither builds nor runs them). SOURCE_DATE_EPOCH comes
# from debian/changelog in both (dpkg-buildpackage sets it).
first=$work/first
second=$work/second/at/a/longer/path
begin "first build in $first"
(umask 022 && TZ=UTC bash scripts/package.sh --build-only "$first") || { echo "build_debian_package: the first build failed" >&2; exit 1; }
grep -E 'tests passed|Test +#|skipping those' "$first/build.log" | sed 's/^/  /'
end
begin "second build in $second"
(umask 002 && TZ=CST-8 DEB_BUILD_OPTIONS="nocheck ${DEB_BUILD_OPTIONS:-}" \
  DEB_BUILD_PROFILES="nocheck ${DEB_BUILD_PROFILES:-}" bash scripts/package.sh --build-only "$second") || { echo "build_debian_package: the second build failed" >&2; exit 1; }
end

begin "the two builds' binary packages, byte by byte"
differ=()
for a in "$first"/*.deb "$first"/*.ddeb; do
  [ -f "$a" ] || continue
  name=$(basename "$a")
  b=$second/$name
  echo "$name: $(stat -c %s "$a") bytes"
  echo "  first:  sha256 $(sha256sum "$a" | cut -d' ' -f1)"
  if [ -f "$b" ]; then
    echo "  second: sha256 $(sha256sum "$b" | cut -d' ' -f1)"
    if cmp -s "$a" "$b"; then echo "  identical"; else echo "  DIFFERENT"; differ+=("$name"); fi
  else
    echo "  the second build has no $name"
    differ+=("$name")
  fi
done
if [ "${#differ[@]}" -gt 0 ]; then
  status=1
  apt_install diffoscope-minimal
  for name in "${differ[@]}"; do
    [ -f "$second/$name" ] || continue
    echo "--- diffoscope $name (first 200 lines)"
    diffoscope --no-progress --text - "$first/$name" "$second/$name" 2>&1 | head -n 200
  done
  echo "build_debian_package: the builds are not reproducible: ${differ[*]}" >&2
fi
end

version=$(dpkg-parsechangelog -l debian/changelog -S Version)
arch=$(dpkg-architecture -qDEB_HOST_ARCH)
changes=$first/tavrel_${version}_${arch}.changes
deb=$first/tavrel_${version}_${arch}.deb

# The same checks as `make package`: lintian --pedantic on the .dsc, the
# .changes and the .deb (an error or warning fails), the .deb's own checks.
begin "lintian and the .deb's checks (scripts/package.sh --check-only)"
apt_install lintian file
bash scripts/package.sh --check-only "$first" || status=1
end

begin "metadata validators"
apt_install appstream desktop-file-utils
appstreamcli --version | head -n 1
bash tests/packaging/validate_metadata.sh packaging || status=1
end

begin "apt install the .deb, start the installed program"
apt_install xvfb openbox xdotool x11-utils dbus-daemon
bash scripts/check_installed_package.sh "$deb" || status=1
end

# The source package's own test (debian/tests), as Debian's CI runs it:
# autopkgtest unpacks the .dsc, installs the built packages and the test's
# Depends, and runs it here (the null back end: in this root itself).
begin "autopkgtest of the source package, on the packages just built"
apt_install autopkgtest
autopkgtest --output-dir "$work/autopkgtest" "$changes" -- null >"$work/autopkgtest.log" 2>&1
rc=$?
# One line per test: its name and PASS, FAIL, SKIP or FLAKY.
cat "$work/autopkgtest/summary" 2>/dev/null
if [ "$rc" -ne 0 ]; then
  tail -n 60 "$work/autopkgtest.log"
  echo "build_debian_package: autopkgtest failed (status $rc)" >&2
  status=1
fi
end

echo "=== sizes"
for f in "$first"/*.deb "$first"/*.ddeb "$first"/*.dsc "$first"/*.tar.*; do
  [ -f "$f" ] && echo "$(basename "$f"): $(stat -c %s "$f") bytes"
done
echo "installed size of tavrel: $(dpkg-deb -f "$deb" Installed-Size) KiB"
if [ "$status" -eq 0 ]; then
  echo "build_debian_package: passed on $PRETTY_NAME in $SECONDS s"
else
  echo "build_debian_package: FAILED on $PRETTY_NAME (after $SECONDS s)"
fi
exit "$status"
