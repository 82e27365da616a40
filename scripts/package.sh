#!/usr/bin/env bash
# Builds the Debian package tavrel_<version>_<arch>.deb from the release build
# (build/release, configured and built here if needed), checks it with
# lintian and prints lintian's findings, the package's size and its Depends.
# Fails when lintian reports an error. `make package` runs this after
# `make build`.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/release

[ -f "$build/CMakeCache.txt" ] || cmake --preset release >/dev/null
cmake --build --preset release

# A stale package from an earlier version must not be picked up below.
rm -f "$build"/tavrel_*.deb
(cd "$build" && cpack -G DEB) >"$build/cpack.log" 2>&1 || { cat "$build/cpack.log"; exit 1; }
deb=$(find "$build" -maxdepth 1 -name 'tavrel_*.deb' | head -n 1)
[ -n "$deb" ] || { cat "$build/cpack.log"; echo "package: cpack made no tavrel_*.deb" >&2; exit 1; }

echo "=== lintian $deb"
# As root lintian prints a warning about itself on stderr; it is not a finding.
findings=$(lintian --display-info --pedantic "$deb" 2>&1 | grep -v '^running with root privileges' || true)
if [ -n "$findings" ]; then echo "$findings"; else echo "(no findings)"; fi

echo "=== package"
echo "file:    $deb"
echo "size:    $(stat -c %s "$deb") bytes ($(du -h "$deb" | cut -f1)), installed $(dpkg-deb -f "$deb" Installed-Size) KiB"
echo "Depends: $(dpkg-deb -f "$deb" Depends)"
echo "Recommends: $(dpkg-deb -f "$deb" Recommends)"

if grep -q '^E: ' <<<"$findings"; then
  echo "package: lintian reported errors" >&2
  exit 1
fi
