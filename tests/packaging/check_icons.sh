#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The committed icon images have the sizes their names say, the Windows icon
# holds every size, the screenshot matches the size the metainfo gives for it,
# and the PNGs still match their SVG sources (someone edited an SVG and forgot
# scripts/make_icons.sh), within the few levels by which SVG renderers of
# different releases differ. That last check needs rsvg-convert and netpbm.
# Usage: check_icons.sh <packaging source dir>
set -uo pipefail
dir=$1
icons=$dir/icons
status=0
fail() { echo "FAIL: $*"; status=1; }

for n in 16 24 32 48 256; do
  png=$icons/tavrel-$n.png
  desc=$(file -b "$png" 2>/dev/null)
  echo "tavrel-$n.png: $desc"
  grep -q "^PNG image data, $n x $n, 8-bit/color RGBA" <<<"$desc" || fail "tavrel-$n.png is not a $n x $n RGBA PNG"
done

ico_list=$(icotool -l "$icons/tavrel.ico" 2>&1) || fail "tavrel.ico cannot be read: $ico_list"
for n in 16 24 32 48; do
  for depth in 4 8 32; do
    grep -q -- "--width=$n --height=$n --bit-depth=$depth " <<<"$ico_list" || fail "tavrel.ico lacks $n x $n at $depth bits"
  done
done
grep -q -- "--width=256 --height=256 --bit-depth=32 " <<<"$ico_list" || fail "tavrel.ico lacks 256 x 256"

# Screenshot: the <image> element carries the picture's real size.
shot=$dir/screenshots/main-window.png
if [ -f "$shot" ]; then
  read -r w h < <(file -b "$shot" | sed -n 's/^PNG image data, \([0-9]*\) x \([0-9]*\),.*/\1 \2/p')
  echo "screenshots/main-window.png: ${w} x ${h}"
  grep -q "<image type=\"source\" width=\"$w\" height=\"$h\">" "$dir/io.github.tavrel.Tavrel.metainfo.xml" ||
    fail "the metainfo's screenshot size is not ${w} x ${h}"
else
  fail "screenshots/main-window.png is missing (scripts/screenshot.sh makes it)"
fi

# How far, out of 255, a channel of a committed PNG may stand from a fresh
# rendering of its SVG.
icon_tolerance=3
if command -v rsvg-convert >/dev/null && command -v pngtopam >/dev/null; then
  tmp=$(mktemp -d)
  trap 'rm -rf "$tmp"' EXIT
  for n in 16 24 32 48 256; do
    src=$icons/tavrel-$n.svg
    [ "$n" -ge 48 ] && src=$icons/tavrel.svg
    rsvg-convert --width "$n" --height "$n" --format png --output "$tmp/$n.png" "$src"
    pngtopam -alphapam "$tmp/$n.png" >"$tmp/new.pam" 2>/dev/null
    pngtopam -alphapam "$icons/tavrel-$n.png" >"$tmp/old.pam" 2>/dev/null
    # SVG renderers of different releases antialias edges a little
    # differently (librsvg 2.54 in Debian 12, 2.60 in Debian 13: up to 2 of
    # 255 on some edge pixels of the 48 and 256 drawings); an edit to the
    # drawing moves whole shapes and colours, far beyond that.
    if ! cmp -s "$tmp/new.pam" "$tmp/old.pam"; then
      largest=$(pamarith -difference "$tmp/new.pam" "$tmp/old.pam" | pamsumm -max -brief)
      [ "${largest%.*}" -le "$icon_tolerance" ] ||
        fail "tavrel-$n.png is out of date with $(basename "$src") (a channel differs by $largest of 255, more than $icon_tolerance): run scripts/make_icons.sh"
    fi
  done
else
  fail "rsvg-convert (Debian package librsvg2-bin) or pngtopam (netpbm) is missing: the PNGs cannot be compared with their SVG sources"
fi

[ "$status" -eq 0 ] && echo "icons: all checks passed"
exit "$status"
