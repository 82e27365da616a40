#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# `cmake --install` into a staging root puts every desktop file where the
# desktops and software centres look for it.
# Usage: check_install.sh <build dir> <1 if the tavrel executable is built, else 0>
set -uo pipefail
build=$1
with_binary=$2
app_id=io.github.tavrel.Tavrel
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

if ! DESTDIR=$stage cmake --install "$build" --prefix /usr >"$stage.log" 2>&1; then
  cat "$stage.log"; rm -f "$stage.log"
  echo "FAIL: cmake --install failed"
  exit 1
fi
rm -f "$stage.log"

root=$stage/usr
status=0
expect() {
  if [ -f "$root/$1" ]; then echo "ok   $1"; else echo "MISSING $1"; status=1; fi
}
if [ "$with_binary" = 1 ]; then
  expect bin/tavrel
  [ -x "$root/bin/tavrel" ] || { echo "FAIL: bin/tavrel is not executable"; status=1; }
  # Neither the program in the build tree nor the installed one carries a
  # library search path: empty entries would make the loader try the current
  # directory for every Qt library.
  for exe in "$build/app/tavrel" "$root/bin/tavrel"; do
    paths=$(readelf -d "$exe" 2>&1 | grep -E '\((RPATH|RUNPATH)\)')
    [ -z "$paths" ] || { echo "FAIL: $exe carries a library search path: $paths"; status=1; }
  done
fi
expect share/applications/$app_id.desktop
expect share/metainfo/$app_id.metainfo.xml
for n in 16 24 32 48 256; do expect share/icons/hicolor/${n}x${n}/apps/$app_id.png; done
expect share/icons/hicolor/scalable/apps/$app_id.svg
expect share/man/man1/tavrel.1.gz
# The copyright file and the changelogs are the Debian package's own
# (debian/), installed by debhelper; tests/packaging/check_deb.sh checks them.

# Each hicolor size directory holds an image of that size.
for n in 16 24 32 48 256; do
  f=$root/share/icons/hicolor/${n}x${n}/apps/$app_id.png
  [ -f "$f" ] && ! file -b "$f" | grep -q "^PNG image data, $n x $n," && { echo "FAIL: ${n}x${n} icon has the wrong size"; status=1; }
done

[ "$status" -eq 0 ] && echo "install: all files in place"
exit "$status"
