#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The licence where a reader of the source looks for it: COPYING at the root
# holds the GNU GPL version 3, and every file of the project names its
# licence in an SPDX-License-Identifier line at its top (within its first
# three lines: after a #! line or an XML declaration). The files that take
# no such line are listed below; a new kind of file must either take it or
# be added there. The AppStream metadata is CC0-1.0, everything else
# GPL-3.0-or-later.
# The files are those that git knows (tracked, or new and not ignored); in
# a tree without git (an unpacked release tarball), every file but build
# trees.
#   check_licence.sh <source dir>
set -uo pipefail
src=$(cd "$1" && pwd)
cd "$src"
status=0

# Files that cannot carry a comment or are not the project's own writing:
# documents, the licence itself, JSON, images, test data, the Debian files
# whose formats are read by machines line by line, and the Windows notices
# (a text for users that names the licences itself).
exempt=(
  'COPYING' '*.md' '*.json' '*.png' '*.ico' '*.svg'
  'tests/setup/apt/*' 'tests/setup/os-release/*' 'fuzz/corpus/*'
  'debian/changelog' 'debian/copyright' 'debian/source/format'
  'packaging/windows/NOTICES.txt'
)
licence_of() {
  case "$1" in
  packaging/*.metainfo.xml) echo CC0-1.0 ;;
  *) echo GPL-3.0-or-later ;;
  esac
}

if git -C "$src" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  list() { git ls-files -z --cached --others --exclude-standard; }
else
  list() {
    find . \( -path './build' -o -path './build-*' -o -path './obj-*' -o -path './.pc' \
      -o -path './debian/build' -o -path './debian/tavrel' -o -path './debian/tavrel-dbgsym' \
      -o -path './debian/tmp' -o -path './debian/.debhelper' \) -prune -o -type f -printf '%P\0'
  }
fi

checked=0
while IFS= read -r -d '' f; do
  [ -f "$f" ] || continue
  skip=0
  for pattern in "${exempt[@]}"; do
    # shellcheck disable=SC2053
    [[ "$f" == $pattern ]] && { skip=1; break; }
  done
  [ "$skip" = 1 ] && continue
  checked=$((checked + 1))
  want="SPDX-License-Identifier: $(licence_of "$f")"
  if ! head -n 3 "$f" | grep -qF "$want"; then
    echo "FAIL!  : $f: no '$want' line in its first three lines"
    status=1
  fi
done < <(list)
echo "$checked files name their licence in an SPDX line, or fail above"

if head -n 2 COPYING 2>/dev/null | tr -s ' ' | grep -q '^ *GNU GENERAL PUBLIC LICENSE$' &&
  grep -q 'Version 3, 29 June 2007' COPYING; then
  echo "PASS   : COPYING holds the GNU General Public License, version 3"
else
  echo "FAIL!  : COPYING holds the GNU General Public License, version 3: $(head -n 2 COPYING 2>&1 | tr -s ' \n' ' ')"
  status=1
fi
[ "$checked" -gt 100 ] || { echo "FAIL!  : only $checked files found to check in $src"; status=1; }
exit "$status"
