#!/usr/bin/env bash
# Builds the Windows downloads twice from the committed tree (HEAD), in two
# folders of different names and lengths, the second build started at least
# two seconds after the first, and compares them byte by byte: the .exe and
# the .zip must be identical. The MSI is compared too: wixl writes a new
# package code and the build's time into its summary information, and these
# fields alone may differ; anything else that differs fails the check.
# Exits 0 when all is as said, 1 with the differences otherwise.
#   scripts/check_reproducible_windows.sh      (about 6 minutes on 2 cores)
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
build_in "$work/a"
sleep 2
build_in "$work/second-build-in-a-longer-folder"
a=$work/a/build/windows-dist
b=$work/second-build-in-a-longer-folder/build/windows-dist

status=0
for f in $(cd "$a" && ls); do
  case "$f" in *.msi) continue ;; esac
  if cmp -s "$a/$f" "$b/$f"; then
    echo "identical: $f ($(stat -c %s "$a/$f") bytes)"
  else
    echo "DIFFERENT: $f ($(cmp "$a/$f" "$b/$f" | head -n 1); $(cmp -l "$a/$f" "$b/$f" | wc -l) bytes differ)"
    status=1
  fi
done

# The MSI: its tables and streams (msidump), and its summary information
# without the three fields that wixl sets anew for each build.
msi=$(cd "$a" && ls ./*.msi) && msi=${msi#./}
if cmp -s "$a/$msi" "$b/$msi"; then
  echo "identical: $msi"
else
  for side in a b; do
    dir=$([ $side = a ] && echo "$a" || echo "$b")
    mkdir -p "$work/dump-$side"
    msidump -t -s -d "$work/dump-$side" "$dir/$msi" >/dev/null
    msiinfo suminfo "$dir/$msi" >"$work/suminfo-$side"
  done
  diff -r "$work/dump-a" "$work/dump-b" >"$work/tables.diff" || true
  diff <(grep -v -E '^(Revision number \(UUID\)|Created|Last saved):' "$work/suminfo-a") \
    <(grep -v -E '^(Revision number \(UUID\)|Created|Last saved):' "$work/suminfo-b") >"$work/suminfo.diff" || true
  if [ -s "$work/tables.diff" ] || [ -s "$work/suminfo.diff" ]; then
    echo "DIFFERENT: $msi beyond its summary information's package code and times:"
    cat "$work/tables.diff" "$work/suminfo.diff"
    status=1
  else
    echo "same tables and streams: $msi ($(cmp -l "$a/$msi" "$b/$msi" | wc -l) bytes differ, all in the summary information:"
    diff <(grep -E '^(Revision number \(UUID\)|Created|Last saved):' "$work/suminfo-a") \
      <(grep -E '^(Revision number \(UUID\)|Created|Last saved):' "$work/suminfo-b") | grep '^[<>]' | sed 's/^/  /'
    echo "  )"
  fi
fi
echo "two builds in $(( $(date +%s) - start )) s"
exit "$status"
