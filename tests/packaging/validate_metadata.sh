#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The desktop entry and the AppStream metadata pass their validators: any
# error fails the test; warnings are printed and fail it too, since a software
# centre may drop a component that has them. Pedantic notes only print.
# Usage: validate_metadata.sh <packaging source dir>
set -uo pipefail
dir=$1
app_id=io.github.tavrel.Tavrel
status=0

echo "--- desktop-file-validate ${app_id}.desktop"
if ! out=$(desktop-file-validate "$dir/${app_id}.desktop" 2>&1); then status=1; fi
[ -n "$out" ] && echo "$out"
if grep -qE ': (error|warning):' <<<"$out"; then status=1; fi

echo "--- appstreamcli validate --no-net ${app_id}.metainfo.xml"
out=$(appstreamcli validate --no-net --pedantic "$dir/${app_id}.metainfo.xml" 2>&1)
rc=$?
echo "$out"
if [ "$rc" -ne 0 ] || grep -qE '^(E|W): ' <<<"$out"; then status=1; fi

# The desktop file is named after the id, the metainfo's launchable points at
# it, and the icon the desktop file names is the one that gets installed.
grep -qx "Icon=${app_id}" "$dir/${app_id}.desktop" || { echo "desktop file: Icon is not ${app_id}"; status=1; }
grep -qx "Exec=tavrel" "$dir/${app_id}.desktop" || { echo "desktop file: Exec is not tavrel"; status=1; }
grep -q "<id>${app_id}</id>" "$dir/${app_id}.metainfo.xml" || { echo "metainfo: id is not ${app_id}"; status=1; }
grep -q "<launchable type=\"desktop-id\">${app_id}.desktop</launchable>" "$dir/${app_id}.metainfo.xml" ||
  { echo "metainfo: launchable is not ${app_id}.desktop"; status=1; }

# What a software centre reads from the metadata, through the AppStream
# library itself (its YAML form): the licence, the developer, and the
# Chinese interface complete (a language without a percentage shows as 0%).
yaml=$(mktemp)
if appstreamcli convert --format=yaml "$dir/${app_id}.metainfo.xml" "$yaml" >/dev/null 2>&1; then
  grep -qx 'ProjectLicense: GPL-3.0-or-later' "$yaml" || { echo "metainfo as read: the licence is not GPL-3.0-or-later"; status=1; }
  grep -q '^ *C: The Tavrel developers$' "$yaml" || { echo "metainfo as read: no developer named The Tavrel developers"; status=1; }
  zh=$(awk '/^Languages:/ { on = 1; next } /^[^ -]/ { on = 0 }
    on && /locale: zh_CN/ { found = 1; next } on && found && /percentage:/ { print $2; exit }' "$yaml")
  [ "$zh" = 100 ] || { echo "metainfo as read: the zh_CN interface is complete at '${zh:-no}' percent, not 100"; status=1; }
else
  echo "metainfo: appstreamcli convert cannot read it"
  status=1
fi
rm -f "$yaml"

[ "$status" -eq 0 ] && echo "metadata: valid" || echo "metadata: INVALID"
exit "$status"
