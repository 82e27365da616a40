#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Regenerates the derived icon images in packaging/icons/ from the SVG sources:
#   tavrel-16.svg, tavrel-24.svg, tavrel-32.svg  -> tavrel-16/24/32.png (grid-fitted
#                                                   drawings, one per small size)
#   tavrel.svg                                   -> tavrel-48.png, tavrel-256.png
#   all of the above                             -> tavrel.ico (Windows icon)
# The PNGs and the .ico are kept in the tree so that building and packaging
# never need rsvg-convert or icotool; run this after editing an SVG and commit
# the results. Output is byte-for-byte the same on every run with the same
# tool versions (no timestamps are written).
#
# The .ico carries each of 16, 24, 32 and 48 pixels three times, at 16 colours,
# 256 colours and 32-bit colour with alpha, so that Windows picks a matching
# image for any display depth, plus the 256 pixel image stored as PNG.
set -euo pipefail
cd "$(dirname "$0")/../packaging/icons"

for tool in rsvg-convert icotool pngtopnm pamthreshold pamcomp pnmremap pnmquant pnmtopng; do
  command -v "$tool" >/dev/null || { echo "make_icons: $tool is missing (run scripts/setup.sh)" >&2; exit 1; }
done

render() { # render <svg> <size> <png>
  rsvg-convert --width "$2" --height "$2" --format png --output "$3" "$1"
}

for n in 16 24 32; do render "tavrel-$n.svg" "$n" "tavrel-$n.png"; done
for n in 48 256; do render tavrel.svg "$n" "tavrel-$n.png"; done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Palette images for the .ico: these carry a 1-bit transparency mask instead
# of an alpha channel, so the alpha is cut at one half, the colour under the
# transparent pixels is made black (one palette entry for all of them) and the
# remaining colours are reduced to the palette size.
#
# The 16 colour images use this fixed palette, the icon's own flat colours: an
# adaptive 16 colour palette merges the small violet and orange bands into
# the body and turns the grey lead violet.
cat >"$work/palette16.ppm" <<'PALETTE'
P3 16 1 255
0 0 0          27 31 37       58 66 77       125 133 141
217 221 226    255 255 255    122 90 40      232 205 147
245 195 15     125 63 176     242 122 18     200 146 28
166 208 138    29 42 22       198 40 40      91 100 112
PALETTE
ico_args=()
for n in 16 24 32 48; do
  pngtopnm -alpha "tavrel-$n.png" 2>/dev/null |
    pamthreshold -simple -threshold=0.5 2>/dev/null | pamtopnm | pamdepth 255 2>/dev/null >"$work/$n-mask.pgm"
  pngtopnm "tavrel-$n.png" 2>/dev/null >"$work/$n-colour.ppm"
  ppmmake black "$n" "$n" >"$work/$n-black.ppm"
  pamcomp -alpha="$work/$n-mask.pgm" "$work/$n-colour.ppm" "$work/$n-black.ppm" | pamtopnm >"$work/$n.ppm"
  pnmremap -mapfile="$work/palette16.ppm" "$work/$n.ppm" 2>/dev/null |
    pnmtopng -alpha="$work/$n-mask.pgm" >"$work/$n-16.png" 2>/dev/null
  pnmquant 256 "$work/$n.ppm" 2>/dev/null |
    pnmtopng -alpha="$work/$n-mask.pgm" >"$work/$n-256.png" 2>/dev/null
  ico_args+=(--bit-depth=4 "$work/$n-16.png" --bit-depth=8 "$work/$n-256.png" --bit-depth=32 "tavrel-$n.png")
done
icotool --create --output=tavrel.ico "${ico_args[@]}" --raw=tavrel-256.png

echo "make_icons: wrote tavrel-{16,24,32,48,256}.png and tavrel.ico in packaging/icons/"
