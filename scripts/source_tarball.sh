#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the source tarball tavrel-<version>.tar.gz: one folder
# tavrel-<version>/ with the project's files but debian/ (the Debian
# package's own files, which its source package adds over this tarball as
# its upstream source), the same bytes whenever it is
# made from the same files: entries sorted by name, every time stamp the
# commit's time, owner and group 0 without names, modes u=rw(x) go=r(x),
# gzip without a name or time of its own.
#   scripts/source_tarball.sh <out file> <commit>   the files of that commit
#                                                    (the release tarball)
#   scripts/source_tarball.sh <out file>            the files git tracks, as
#       they are in the work tree (a new file needs `git add` first), with
#       HEAD's time (scripts/package.sh's upstream tarball)
# <version> is the project's version, from project() in CMakeLists.txt.
set -euo pipefail
[ $# -ge 1 ] && [ $# -le 2 ] || { echo "usage: scripts/source_tarball.sh <out file> [<commit>]" >&2; exit 2; }
out=$1
commit=${2:-}
cd "$(dirname "$0")/.."
git rev-parse --is-inside-work-tree >/dev/null 2>&1 || { echo "source_tarball: $PWD is not a git checkout" >&2; exit 1; }

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
if [ -n "$commit" ]; then
  commit=$(git rev-parse --verify "$commit^{commit}")
  cmakelists=$(git show "$commit:CMakeLists.txt")
  time=$(git log -1 --format=%ct "$commit")
else
  cmakelists=$(cat CMakeLists.txt)
  time=$(git log -1 --format=%ct HEAD)
fi
version=$(sed -n 's/^project(Tavrel VERSION \([0-9.]*\) .*/\1/p' <<<"$cmakelists")
[ -n "$version" ] || { echo "source_tarball: no project(Tavrel VERSION ...) in CMakeLists.txt" >&2; exit 1; }
folder=tavrel-$version
mkdir "$stage/$folder"
if [ -n "$commit" ]; then
  git archive --format=tar "$commit" | tar -x -C "$stage/$folder"
else
  git ls-files -z --cached |
    while IFS= read -r -d '' f; do [ -f "$f" ] && printf '%s\0' "$f"; done |
    tar --create --null --files-from=- | tar -x -C "$stage/$folder"
fi
rm -rf "$stage/$folder/debian"

mkdir -p "$(dirname "$out")"
tar --create --format=gnu --sort=name --mtime="@$time" --owner=0 --group=0 --numeric-owner \
  --mode='u+rw,go=rX,a-s' -C "$stage" "$folder" | gzip -9 -n >"$out.partial"
mv "$out.partial" "$out"
echo "$out: $folder from ${commit:-the work tree}, $(stat -c %s "$out") bytes"
