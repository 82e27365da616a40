#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Windows downloads twice from the committed tree (HEAD), in two
# folders of different names and lengths, the second build started at least
# two seconds after the first, and compares them byte by byte: the .exe, the
# .zip and the MSI must be identical. For an MSI that differs it shows where
# (its tables, streams and summary information, as msidump writes them).
# Exits 0 when all are identical, 1 otherwise.
#   scripts/check_reproducible_windows.sh      (under a minute on 2 cores)
#   scripts/check_reproducible_windows.sh --against <folder>
#       builds once and compares with the downloads of the same commit
#       already in that folder, built elsewhere (make release's, built from
#       the source tarball in a folder of its own): CI's way, one build
#       fewer.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
work=$(mktemp -d "${TMPDIR:-/tmp}/tavrel-repro.XXXXXX")
trap 'rm -rf "$work"' EXIT

build_in() { # build_in <folder>: a copy of HEAD there, built
  mkdir -p "$1"
  git -C "$root" archive --format=tar HEAD | tar -x -C "$1"
  (cd "$1" && bash scripts/build_windows.sh >"$work/$(basename "$1").log" 2>&1) ||
    { cat "$work/$(basename "$1").log" >&2; echo "check_reproducible_windows: the build in $1 failed" >&2; exit 1; }
}
start=$(date +%s)
if [ "${1:-}" = --against ]; then
  a=$(realpath "${2:?usage: check_reproducible_windows.sh [--against <folder>]}")
  build_in "$work/second-build-in-a-longer-folder"
  b=$work/second-build-in-a-longer-folder/build/windows-dist
  files=$(cd "$b" && for f in *; do if [ -f "$a/$f" ]; then echo "$f"; fi; done)
  [ -n "$files" ] || { echo "check_reproducible_windows: $a holds none of $(ls "$b")" >&2; exit 1; }
else
  build_in "$work/a"
  sleep 2
  build_in "$work/second-build-in-a-longer-folder"
  a=$work/a/build/windows-dist
  b=$work/second-build-in-a-longer-folder/build/windows-dist
  files=$(cd "$a" && ls)
fi

status=0
for f in $files; do
  if cmp -s "$a/$f" "$b/$f"; then
    echo "identical: $f ($(stat -c %s "$a/$f") bytes)"
    continue
  fi
  echo "DIFFERENT: $f ($(cmp "$a/$f" "$b/$f" | head -n 1); $(cmp -l "$a/$f" "$b/$f" | wc -l) bytes differ)"
  status=1
  case "$f" in
    *.msi)
      # (msidump writes binary table cells into the current folder.)
      mkdir -p "$work/dump-a" "$work/dump-b"
      (cd "$work" && msidump -t -s -d "$work/dump-a" "$a/$f" >/dev/null)
      (cd "$work" && msidump -t -s -d "$work/dump-b" "$b/$f" >/dev/null)
      diff -r "$work/dump-a" "$work/dump-b" | head -n 40
      ;;
  esac
done
echo "built and compared in $(( $(date +%s) - start )) s"
exit "$status"
