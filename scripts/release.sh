#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# `make release`: every download of one release, made from a commit (HEAD
# unless given) of a clean tree, into one folder (made anew; default
# build/release-dist):
#   tavrel-<version>.tar.gz          the source tarball of the commit
#                                    (scripts/source_tarball.sh: the same
#                                    bytes whenever it is made)
#   tavrel_<version>.orig.tar.gz     the same bytes under Debian's name,
#   tavrel_<version>-<rev>.dsc, .debian.tar.xz   the Debian source package
#                                    over it, with the commit's debian/
#   tavrel_<version>-<rev>_<arch>.deb (and -dbgsym)   built from that source
#                                    package (scripts/package.sh --tarball,
#                                    lintian included)
#   Tavrel-<version>-x64.msi, Tavrel-<version>-x64-portable.zip   the Windows
#                                    downloads, cross-built from the tarball
#   SHA256SUMS                       over all of the above
# <version> is the project's (project() in CMakeLists.txt). The package's
# own tests do not run in its build here (nocheck): a release is made from
# a commit that CI has tested, where they run. Everything in the folder is
# the same to the byte when the release is made again from the same commit
# with the same toolchain. Needs what `scripts/setup.sh package` and
# `scripts/setup.sh windows` install.
#   scripts/release.sh [<commit>] [<out dir>]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
commit=$(git rev-parse --verify "${1:-HEAD}^{commit}")
out=${2:-build/release-dist}
start=$SECONDS

if [ "$commit" = "$(git rev-parse HEAD)" ] && ! git diff --quiet HEAD; then
  echo "release: the tree has changes that are not committed; a release is made from a commit (commit or stash them)" >&2
  exit 1
fi
version=$(git show "$commit:CMakeLists.txt" | sed -n 's/^project(Tavrel VERSION \([0-9.]*\) .*/\1/p')
debian_version=$(git show "$commit:debian/changelog" | sed -n '1s/^tavrel (\([^)]*\)).*/\1/p')
[ "${debian_version%-*}" = "$version" ] ||
  { echo "release: debian/changelog's $debian_version is not of the project's version $version" >&2; exit 1; }
arch=$(dpkg-architecture -qDEB_HOST_ARCH)
time=$(git log -1 --format=%ct "$commit")

rm -rf "$out"
mkdir -p "$out"
out=$(realpath "$out")
work=$(mktemp -d "${TMPDIR:-/tmp}/tavrel-release.XXXXXX")
trap 'rm -rf "$work"' EXIT
echo "release $version from $(git log -1 --format='%h (%cd)' --date=iso-strict "$commit") into $out"

tarball=$out/tavrel-$version.tar.gz
bash scripts/source_tarball.sh "$tarball" "$commit"

# The Debian packages, from the tarball and the commit's debian/: in a
# checkout of the commit, so that scripts/package.sh takes its debian/.
echo "=== the Debian source package and .deb (scripts/package.sh --tarball)"
git worktree add --quiet --detach "$work/checkout" "$commit"
trap 'git -C "$root" worktree remove --force "$work/checkout" 2>/dev/null; rm -rf "$work"' EXIT
(cd "$work/checkout" && DEB_BUILD_OPTIONS="nocheck ${DEB_BUILD_OPTIONS:-}" \
  DEB_BUILD_PROFILES="nocheck ${DEB_BUILD_PROFILES:-}" \
  bash scripts/package.sh --tarball "$tarball" "$work/debian") ||
  { echo "release: the Debian packages failed" >&2; exit 1; }
cmp -s "$tarball" "$work/debian/tavrel_$version.orig.tar.gz" ||
  { echo "release: the source package's upstream tarball is not the release tarball" >&2; exit 1; }
for f in "tavrel_$version.orig.tar.gz" "tavrel_$debian_version.dsc" "tavrel_$debian_version.debian.tar.xz" \
  "tavrel_${debian_version}_$arch.deb" "tavrel-dbgsym_${debian_version}_$arch.deb"; do
  [ -f "$work/debian/$f" ] || { echo "release: the Debian build made no $f" >&2; exit 1; }
  cp -p "$work/debian/$f" "$out/"
done

# The Windows downloads, cross-built from the tarball's files, with the
# commit's time for every time stamp.
echo "=== the Windows downloads (scripts/build_windows.sh)"
tar -xzf "$tarball" -C "$work"
(cd "$work/tavrel-$version" && SOURCE_DATE_EPOCH=$time bash scripts/build_windows.sh) >"$work/windows.log" 2>&1 ||
  { cat "$work/windows.log"; echo "release: the Windows build failed" >&2; exit 1; }
for f in "Tavrel-$version-x64.msi" "Tavrel-$version-x64-portable.zip"; do
  cp -p "$work/tavrel-$version/build/windows-dist/$f" "$out/"
done

(cd "$out" && sha256sum $(ls | LC_ALL=C sort) >SHA256SUMS)
echo "=== release $version: $out ($((SECONDS - start)) s)"
(cd "$out" && ls -l | awk 'NR > 1 {printf "%10d  %s\n", $5, $NF}')
cat "$out/SHA256SUMS"
