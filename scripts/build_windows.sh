#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# `make windows`: builds the Windows program with the windows preset
# (mingw-w64) and packs what a Windows user downloads into one folder,
# build/windows-dist, which the last line names (scripts/package_windows.sh:
# tavrel.exe, the per-user MSI and the portable .zip). Reproducible: the
# .exe carries no time stamp and SOURCE_DATE_EPOCH, the commit's time unless
# set, fixes the others. The tools come from `scripts/setup.sh windows`.
#   scripts/build_windows.sh
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

for tool in cmake:cmake ninja:ninja-build x86_64-w64-mingw32-windres:binutils-mingw-w64-x86-64; do
  command -v "${tool%%:*}" >/dev/null ||
    { echo "build_windows: ${tool%%:*} is missing (Debian package ${tool#*:}; bash scripts/setup.sh windows)" >&2; exit 1; }
done
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct 2>/dev/null) ||
    { echo "build_windows: not a git checkout: set SOURCE_DATE_EPOCH" >&2; exit 1; }
fi
export SOURCE_DATE_EPOCH

cmake --preset windows >/dev/null
cmake --build --preset windows -j 2
bash scripts/package_windows.sh build/windows build/windows-dist
echo "build_windows: the Windows downloads are in $root/build/windows-dist"
