#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the binary Debian package as a user gets it: the file list, owners
# and modes, the control fields (Depends, Recommends), that the unpacked
# executable is stripped, finds every shared library it needs on this
# machine and carries no library search path.
#   check_deb.sh <tavrel_*.deb>
#   check_deb.sh --build <source dir>   builds the packages from the source
#       tree first (scripts/package.sh --build-only, without running the
#       tests in the build: the nocheck option and build profile) into a
#       scratch folder; where TAVREL_BUILT_PACKAGES names a folder that
#       already holds the packages built from this very tree (a clean
#       root's CI builds them just before its make test), it checks those
#       instead.
# scripts/package.sh runs the first form on what it built; CTest the second.
set -uo pipefail
app_id=io.github.tavrel.Tavrel

if [ "${1:-}" = --build ] && [ -n "${TAVREL_BUILT_PACKAGES:-}" ]; then
  deb=$(find "$TAVREL_BUILT_PACKAGES" -maxdepth 1 -name 'tavrel_*.deb' | head -n 1)
  echo "the package built before this test run, in $TAVREL_BUILT_PACKAGES"
elif [ "${1:-}" = --build ]; then
  src=$2
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  for tool in dpkg-buildpackage:dpkg-dev dh:debhelper; do
    command -v "${tool%%:*}" >/dev/null ||
      { echo "FAIL: ${tool%%:*} is missing (Debian package ${tool#*:})"; exit 1; }
  done
  if ! DEB_BUILD_OPTIONS="nocheck ${DEB_BUILD_OPTIONS:-}" DEB_BUILD_PROFILES="nocheck ${DEB_BUILD_PROFILES:-}" \
    bash "$src/scripts/package.sh" --build-only "$scratch/out"; then
    echo "FAIL: the package did not build"
    exit 1
  fi
  deb=$(find "$scratch/out" -maxdepth 1 -name 'tavrel_*.deb' | head -n 1)
else
  deb=${1:?usage: check_deb.sh <tavrel_*.deb> | --build <source dir>}
fi
[ -f "$deb" ] || { echo "FAIL: no package $deb"; exit 1; }
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"

status=0
fail() { echo "FAIL: $*"; status=1; }

# Every file and directory, and nothing else: what the project's install
# rules put in /usr, and Debian's documents.
expected="./
./usr/
./usr/bin/
./usr/bin/tavrel
./usr/share/
./usr/share/applications/
./usr/share/applications/$app_id.desktop
./usr/share/doc/
./usr/share/doc/tavrel/
./usr/share/doc/tavrel/changelog.Debian.gz
./usr/share/doc/tavrel/changelog.gz
./usr/share/doc/tavrel/copyright
./usr/share/icons/
./usr/share/icons/hicolor/
./usr/share/lintian/
./usr/share/lintian/overrides/
./usr/share/lintian/overrides/tavrel"
for n in 16 24 32 48 256; do
  expected+="
./usr/share/icons/hicolor/${n}x${n}/
./usr/share/icons/hicolor/${n}x${n}/apps/
./usr/share/icons/hicolor/${n}x${n}/apps/$app_id.png"
done
expected+="
./usr/share/icons/hicolor/scalable/
./usr/share/icons/hicolor/scalable/apps/
./usr/share/icons/hicolor/scalable/apps/$app_id.svg
./usr/share/man/
./usr/share/man/man1/
./usr/share/man/man1/tavrel.1.gz
./usr/share/metainfo/
./usr/share/metainfo/$app_id.metainfo.xml"
contents=$(dpkg-deb -c "$deb")
actual=$(awk '{print $6}' <<<"$contents" | sort)
if [ "$actual" == "$(sort <<<"$expected")" ]; then
  echo "ok   file list ($(wc -l <<<"$actual") entries)"
else
  fail "file list differs from the expected one (< expected, > in the package):"
  diff <(sort <<<"$expected") <(echo "$actual") | grep '^[<>]'
fi
# Everything belongs to root, nothing is writable by group or others.
if awk '$2 != "root/root" || substr($1, 6, 1) == "w" || substr($1, 9, 1) == "w"' <<<"$contents" | grep -q .; then
  fail "files not owned by root or writable by others:"
  awk '$2 != "root/root" || substr($1, 6, 1) == "w" || substr($1, 9, 1) == "w"' <<<"$contents"
fi

for field in Package Version Architecture Maintainer Section Homepage; do
  echo "$field: $(dpkg-deb -f "$deb" "$field")"
done
[ "$(dpkg-deb -f "$deb" Package)" = tavrel ] || fail "the package is not called tavrel"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
grep -q 'qt6-qpa-plugins' <<<"$depends" || fail "Depends lacks qt6-qpa-plugins"
grep -q 'libqt6widgets6' <<<"$depends" || fail "Depends lacks libqt6widgets6"
# The release of Qt it was built with, as the private ABI's virtual package
# (qt6-base-abi on Debian 12, qt6-base-private-abi later) names it.
qt_release=$(dpkg-query -W -f='${Version}\n' 'libqt6core6*' 2>/dev/null | grep -m1 . | sed 's/+.*//; s/-[^-]*$//')
grep -Eq "qt6-base(-private)?-abi \\(= ${qt_release//./\\.}\\)" <<<"$depends" ||
  fail "Depends does not hold Qt's private ABI at ${qt_release:-the installed Qt}"
recommends=$(dpkg-deb -f "$deb" Recommends)
echo "Recommends: $recommends"
[ "$recommends" = "fonts-noto-cjk | fonts-wqy-microhei | fonts-wqy-zenhei" ] ||
  fail "Recommends is not the three Chinese fonts"

scratch_x=$(mktemp -d)
dpkg -x "$deb" "$scratch_x"
exe=$scratch_x/usr/bin/tavrel
file -b "$exe" | grep -q ', stripped' || fail "usr/bin/tavrel is not stripped"
missing=$(ldd "$exe" 2>&1 | grep 'not found')
[ -z "$missing" ] || fail "usr/bin/tavrel misses libraries: $missing"
# Qt lives in the system's library directories: no search path of our own.
paths=$(readelf -d "$exe" | grep -E '\((RPATH|RUNPATH)\)')
[ -z "$paths" ] || fail "usr/bin/tavrel carries a library search path: $paths"
rm -rf "$scratch_x"

[ "$status" -eq 0 ] && echo "deb: all checks passed"
exit "$status"
