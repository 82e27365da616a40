#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# One version everywhere a user or a packager reads one. The project's
# version (project() in CMakeLists.txt, passed in by CMake) is the one
# source; each place that shows a version must agree with it:
#   the Linux build:  debian/changelog (the upstream part of its newest
#                     entry), the newest release of the AppStream metadata,
#                     the newest heading of NEWS.md, the download names in
#                     the README, the installed manual page's footer;
#   the Windows build (--windows): the .exe's version resource (its fixed
#                     fields and its texts) and its manifest's assembly
#                     version, read back from the .exe; the MSI's and the
#                     portable .zip's names, the .zip's folder and the MSI's
#                     ProductVersion, as scripts/package_windows.sh packs
#                     them.
# (The program's own application version is checked by test_start_program.)
# Prints one line per place and fails when any disagrees.
#   check_versions.sh <source dir> <version> <build dir>
#   check_versions.sh --windows <source dir> <version> <windows build dir>
set -uo pipefail
windows=0
if [ "${1:-}" = --windows ]; then windows=1 && shift; fi
[ $# -eq 3 ] || { echo "usage: check_versions.sh [--windows] <source dir> <version> <build dir>" >&2; exit 2; }
src=$(cd "$1" && pwd)
version=$2
build=$(cd "$3" && pwd)
source "$src/tests/checks.sh"

if [ "$windows" = 0 ]; then
  newest=$(sed -n '1s/^tavrel (\([^)]*\)).*/\1/p' "$src/debian/changelog")
  check "debian/changelog: the newest entry's upstream version" "$version" "${newest%-*}"
  check "AppStream metadata: the newest release" "$version" \
    "$(grep -m1 -o '<release version="[^"]*"' "$src/packaging/io.github.tavrel.Tavrel.metainfo.xml" | cut -d'"' -f2)"
  check "NEWS.md: the newest release's heading" "$version" "$(sed -n 's/^## \([^ ]*\).*/\1/p' "$src/NEWS.md" | head -n 1)"
  # Every download name the README gives (Tavrel-<version>-x64.msi, the
  # .zip and its folder), each version it names once.
  check "README: the Windows downloads' names" "$version" \
    "$(grep -o 'Tavrel-[0-9][0-9.]*[0-9]' "$src/README.md" | sed 's/^Tavrel-//' | sort -u | paste -sd ' ')"
  # The credits name the release as a user speaks of it, major.minor.
  check "the credits' version (major.minor)" "${version%.*}" \
    "$(sed -n 's/.*kCreditsProgramRest = " \([0-9.]*\) .*/\1/p' "$src/design/credits_and_frame.h")"
  check "manual page: the footer" "Tavrel $version" \
    "$(sed -n 's/^\.TH TAVREL 1 [^ ]* "\([^"]*\)".*/\1/p' "$build/packaging/tavrel.1")"
else
  for tool in x86_64-w64-mingw32-windres:binutils-mingw-w64-x86-64 msiinfo:msitools wixl:wixl zip:zip; do
    command -v "${tool%%:*}" >/dev/null ||
      { echo "FAIL!  : ${tool%%:*} is missing (Debian package ${tool#*:}; scripts/setup.sh windows)"; exit 1; }
  done
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  IFS=. read -r major minor patch <<<"$version"
  x86_64-w64-mingw32-windres -i "$build/win32/tavrel.exe" -O rc -o "$work/resources.rc" ||
    { echo "FAIL!  : the resources of $build/win32/tavrel.exe cannot be read"; exit 1; }
  fields() { sed -n "s/^ *$1 *\([0-9, ]*\)$/\1/p" "$work/resources.rc" | tr -d ' '; }
  text() { sed -n "s/^ *VALUE \"$1\", \"\([^\"]*\)\".*/\1/p" "$work/resources.rc"; }
  check "tavrel.exe: FILEVERSION" "$major,$minor,$patch,0" "$(fields FILEVERSION)"
  check "tavrel.exe: PRODUCTVERSION" "$major,$minor,$patch,0" "$(fields PRODUCTVERSION)"
  check "tavrel.exe: FileVersion" "$version" "$(text FileVersion)"
  check "tavrel.exe: ProductVersion" "$version" "$(text ProductVersion)"
  check "tavrel.exe: the manifest's assembly version" "$version.0" \
    "$(grep -o 'name=""Tavrel.Tavrel"" version=""[^"]*""' "$work/resources.rc" | sed 's/.*version=""\([^"]*\)""/\1/')"

  export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$src" log -1 --format=%ct 2>/dev/null || echo 1767225600)}
  if bash "$src/scripts/package_windows.sh" "$build" "$work/dist" >"$work/package.log" 2>&1; then
    check "the Windows downloads' names" "Tavrel-$version-x64-portable.zip Tavrel-$version-x64.msi tavrel.exe" \
      "$(cd "$work/dist" && ls | LC_ALL=C sort | paste -sd ' ')"
    zip_file=$work/dist/Tavrel-$version-x64-portable.zip
    check "the portable .zip's folder" "Tavrel-$version" \
      "$(zip -sf "$zip_file" 2>/dev/null | sed -n 's/^  \([^/]*\)\/.*/\1/p' | sort -u | paste -sd ' ')"
    check "the MSI's ProductVersion" "$version" \
      "$(msiinfo export "$work/dist/Tavrel-$version-x64.msi" Property 2>/dev/null | tr -d '\r' | sed -n 's/^ProductVersion\t//p')"
  else
    cat "$work/package.log"
    check "scripts/package_windows.sh packs the build" 0 1
  fi
fi

echo "Totals: $passes passed, $failures failed"
[ "$failures" -eq 0 ]
