#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian source package and the binary packages from this
# checkout with dpkg-buildpackage, as Debian's own tools build them:
#   1. the upstream tarball <out>/tavrel_<upstream>.orig.tar.gz: the files
#      git tracks, as they are in the work tree (a new file needs `git add`
#      first) but debian/, packed by scripts/source_tarball.sh, or with
#      --tarball the release tarball given; unpacked to
#      <out>/tavrel-<upstream>, with this checkout's debian/ added, so that
#      the build leaves the checkout alone;
#   2. dpkg-buildpackage -us -uc there: tavrel_<version>.dsc and
#      .debian.tar.xz (source format 3.0 (quilt) over the upstream tarball),
#      the .changes and the binary packages tavrel_<version>_<arch>.deb and
#      tavrel-dbgsym_<version>_<arch>.deb;
#   3. (without --build-only) lintian --pedantic on the .dsc, the .changes
#      and the .deb, which fails on any error or warning, then the checks of
#      tests/packaging/check_deb.sh on the .deb, and its size.
# `make package` runs this. The build needs the Build-Depends of
# debian/control installed; dpkg-buildpackage names any that are missing.
# --check-only runs step 3 alone, on the packages an earlier run left in
# <out dir>. <version> is debian/changelog's, <upstream> its part before the
# Debian revision, which is the project's version.
#   scripts/package.sh [--build-only | --check-only] [--tarball <tavrel-<upstream>.tar.gz>] [<out dir>]
#   (default out dir: build/package)
set -euo pipefail
cd "$(dirname "$0")/.."
src=$PWD

mode=all
tarball=""
while [ $# -gt 0 ]; do
  case "$1" in
  --build-only | --check-only) mode=${1#--} && shift ;;
  --tarball) tarball=$(realpath "$2") && shift 2 ;;
  *) break ;;
  esac
done
out=${1:-build/package}

command -v dpkg-buildpackage >/dev/null || { echo "package: dpkg-buildpackage is missing (Debian package dpkg-dev)" >&2; exit 1; }
version=$(dpkg-parsechangelog -l debian/changelog -S Version)
upstream=${version%-*}
arch=$(dpkg-architecture -qDEB_HOST_ARCH)

build() {
  [ -n "$tarball" ] || git rev-parse --is-inside-work-tree >/dev/null 2>&1 ||
    { echo "package: $src is not a git checkout (give the release tarball with --tarball)" >&2; exit 1; }
  rm -rf "$out"
  mkdir -p "$out"
  out=$(realpath "$out")
  local tree=$out/tavrel-$upstream orig=$out/tavrel_${upstream}.orig.tar.gz start f
  if [ -n "$tarball" ]; then
    cp "$tarball" "$orig"
  else
    bash scripts/source_tarball.sh "$orig" >/dev/null
  fi
  tar -xzf "$orig" -C "$out"
  [ -d "$tree" ] || { echo "package: $(basename "$orig") holds no folder tavrel-$upstream" >&2; exit 1; }
  # debian/ from this checkout, over the upstream tree.
  cp -a debian "$tree/debian"
  rm -rf "$tree/debian/build" "$tree/debian/tavrel" "$tree/debian/tavrel-dbgsym" "$tree/debian/tmp" \
    "$tree/debian/.debhelper" "$tree/debian/debhelper-build-stamp" "$tree/debian/files" "$tree"/debian/*.substvars

  echo "=== dpkg-buildpackage -us -uc in $tree"
  start=$(date +%s)
  (cd "$tree" && dpkg-buildpackage -us -uc -J"$(nproc)") >"$out/build.log" 2>&1 || {
    tail -n 80 "$out/build.log"
    echo "package: dpkg-buildpackage failed; the whole log is $out/build.log" >&2
    exit 1
  }
  echo "built in $(($(date +%s) - start)) s; log: $out/build.log"
  for f in "$out"/*.deb "$out"/*.ddeb; do
    if [ -f "$f" ]; then
      echo "$(basename "$f"): $(stat -c %s "$f") bytes, sha256 $(sha256sum "$f" | cut -d' ' -f1)"
    fi
  done
}

check() {
  local dsc=$out/tavrel_${version}.dsc changes=$out/tavrel_${version}_${arch}.changes findings
  local status=0
  command -v lintian >/dev/null || { echo "package: lintian is missing (Debian package lintian)" >&2; exit 1; }
  echo "=== lintian --pedantic --display-info $(basename "$dsc") $(basename "$changes") $(basename "$deb")"
  lintian --version
  # As root lintian prints a warning about itself on stderr; it is not a finding.
  findings=$(lintian --pedantic --display-info --show-overrides "$dsc" "$changes" "$deb" 2>&1 |
    grep -v '^running with root privileges' || true)
  echo "${findings:-(no findings)}"
  if grep -qE '^(E|W): ' <<<"$findings"; then
    echo "package: lintian reported errors or warnings" >&2
    status=1
  fi

  echo "=== checks of the binary package"
  bash tests/packaging/check_deb.sh "$deb" || status=1

  echo "=== package"
  echo "file:    $deb"
  echo "size:    $(stat -c %s "$deb") bytes ($(du -h "$deb" | cut -f1)), installed $(dpkg-deb -f "$deb" Installed-Size) KiB"
  echo "Depends: $(dpkg-deb -f "$deb" Depends)"
  echo "Recommends: $(dpkg-deb -f "$deb" Recommends)"
  return "$status"
}

[ "$mode" = check-only ] || build
deb=$out/tavrel_${version}_${arch}.deb
[ -f "$deb" ] || { echo "package: no $deb" >&2; exit 1; }
if [ "$mode" != build-only ]; then
  check
fi
