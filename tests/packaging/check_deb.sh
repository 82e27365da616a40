#!/usr/bin/env bash
# Builds the Debian package from an existing build tree into a scratch
# directory (the build tree itself is only read) and checks what a user would
# get: the file list, the Depends line, and that the unpacked executable finds
# every shared library it needs on this machine; lintian then looks it over.
# Usage: check_deb.sh <build dir> <1 if the tavrel executable is built, else 0>
set -uo pipefail
build=$1
with_binary=$2
app_id=io.github.tavrel.Tavrel
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1; then
  cat "$scratch/cpack.log"
  echo "FAIL: cpack -G DEB failed"
  exit 1
fi
deb=$(find "$scratch/out" -maxdepth 1 -name 'tavrel_*.deb' | head -n 1)
[ -n "$deb" ] || { cat "$scratch/cpack.log"; echo "FAIL: cpack made no tavrel_*.deb"; exit 1; }
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"

status=0
fail() { echo "FAIL: $*"; status=1; }

contents=$(dpkg-deb -c "$deb")
expect() {
  if grep -qE " \./usr/$1\$" <<<"$contents"; then echo "ok   /usr/$1"; else fail "/usr/$1 is not in the package"; fi
}
[ "$with_binary" = 1 ] && expect bin/tavrel
expect "share/applications/$app_id.desktop"
expect "share/metainfo/$app_id.metainfo.xml"
for n in 16 24 32 48 256; do expect "share/icons/hicolor/${n}x${n}/apps/$app_id.png"; done
expect "share/icons/hicolor/scalable/apps/$app_id.svg"
expect share/man/man1/tavrel.1.gz
expect share/doc/tavrel/copyright
expect share/doc/tavrel/changelog.gz
# Everything belongs to root, nothing is writable by group or others.
if awk '$2 != "root/root" || substr($1, 6, 1) == "w" || substr($1, 9, 1) == "w"' <<<"$contents" | grep -q .; then
  fail "files not owned by root or writable by others:"
  awk '$2 != "root/root" || substr($1, 6, 1) == "w" || substr($1, 9, 1) == "w"' <<<"$contents"
fi

for field in Package Version Architecture Maintainer Section; do
  echo "$field: $(dpkg-deb -f "$deb" "$field")"
done
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
grep -q 'qt6-qpa-plugins' <<<"$depends" || fail "Depends lacks qt6-qpa-plugins"

if [ "$with_binary" = 1 ]; then
  grep -q 'libqt6widgets6' <<<"$depends" || fail "Depends lacks libqt6widgets6"
  dpkg -x "$deb" "$scratch/root"
  exe=$scratch/root/usr/bin/tavrel
  file -b "$exe" | grep -q ', stripped' || fail "usr/bin/tavrel is not stripped"
  missing=$(ldd "$exe" 2>&1 | grep 'not found')
  [ -z "$missing" ] || fail "usr/bin/tavrel misses libraries: $missing"
  # Qt lives in the system's library directories: no search path of our own.
  paths=$(readelf -d "$exe" | grep -E '\((RPATH|RUNPATH)\)')
  [ -z "$paths" ] || fail "usr/bin/tavrel carries a library search path: $paths"
fi

# lintian takes a few seconds on a package this small; its errors fail the
# test, its warnings and notes are only shown.
if command -v lintian >/dev/null; then
  findings=$(lintian --display-info --pedantic "$deb" 2>&1 | grep -v '^running with root privileges' || true)
  echo "--- lintian"
  echo "${findings:-(no findings)}"
  grep -q '^E: ' <<<"$findings" && fail "lintian reports errors"
else
  echo "note: lintian is not installed, the package was not linted"
fi

[ "$status" -eq 0 ] && echo "deb: all checks passed"
exit "$status"
