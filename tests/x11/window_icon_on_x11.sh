#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The window icon as a caption bar and a taskbar read it from a real X11
# window (_NET_WM_ICON): one image for each drawn size, and the 16-pixel
# image, the one a caption bar shows, is the 16-pixel drawing of the package,
# pixel for pixel, not a larger drawing reduced.
#   window_icon_on_x11.sh <tavrel binary> <packaging/icons folder>
set -uo pipefail

program="$1"
icons="$2"
workdir="$(mktemp -d)"

source "$(dirname "$0")/../../scripts/x11_session.sh"
cleanup() {
  [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null
  stop_x11_session
  rm -rf "$workdir"
}
trap cleanup EXIT

source "$(dirname "$0")/../checks.sh"

for tool in xdotool:xdotool pngtopam:netpbm python3:python3; do
  command -v "${tool%%:*}" >/dev/null ||
    { echo "FAIL!  : ${tool%%:*} is missing (Debian package ${tool#*:}; run scripts/setup.sh test)"; exit 1; }
done

start_x11_session 1920x1080 || exit 1
"$program" >"$workdir/log" 2>&1 &
app_pid=$!

wait_for_program_window "$app_pid" 10 || { echo "FAIL!  : no window named Tavrelv1.2 within 10 s"; cat "$workdir/log"; exit 1; }

# The icon is set when the window is first exposed, just after it maps.
for _ in $(seq 100); do
  xprop -id "$window" -notype 32c _NET_WM_ICON >"$workdir/icon" 2>/dev/null
  grep -q '^_NET_WM_ICON = ' "$workdir/icon" && break
  sleep 0.05
done

pngtopam -alphapam "$icons/tavrel-16.png" >"$workdir/drawing.pam" ||
  { echo "FAIL!  : $icons/tavrel-16.png cannot be read"; exit 1; }

# Reads the property ("_NET_WM_ICON = 16, 16, <256 ARGB values>, 24, 24,
# ...") and the drawing; prints the sizes the property holds, then "same"
# or where the 16-pixel image first differs from the drawing. Both are
# compared with their colours weighted by their opacity (premultiplied, as
# Qt holds the image): a fully transparent pixel is then transparent
# whatever colour it carries.
result="$(python3 - "$workdir/icon" "$workdir/drawing.pam" <<'EOF'
import sys

text = open(sys.argv[1]).read()
values = [int(v) for v in text.split("=", 1)[1].replace(",", " ").split()] if "=" in text else []
images = {}
sizes = []
i = 0
while i + 2 <= len(values):
    w, h = values[i], values[i + 1]
    images[(w, h)] = values[i + 2:i + 2 + w * h]
    sizes.append(f"{w}x{h}")
    i += 2 + w * h
print(" ".join(sizes) if sizes else "none")

data = open(sys.argv[2], "rb").read()
header, _, pixels = data.partition(b"ENDHDR\n")
fields = dict(line.split(b" ", 1) for line in header.split(b"\n")[1:] if b" " in line)
width, depth = int(fields[b"WIDTH"]), int(fields[b"DEPTH"])
assert depth == 4 and int(fields[b"MAXVAL"]) == 255
drawing = [(pixels[k + 3] << 24) | (pixels[k] << 16) | (pixels[k + 1] << 8) | pixels[k + 2]
           for k in range(0, len(pixels), 4)]

def shown(argb):
    a = argb >> 24
    out = a << 24
    for shift in (16, 8, 0):
        v = ((argb >> shift) & 0xFF) * a
        out |= ((v + (v >> 8) + 0x80) >> 8) << shift
    return out

entry = images.get((16, 16))
if entry is None or len(entry) != 256:
    print("no 16x16 image")
else:
    for k, (got, want) in enumerate(zip(entry, drawing)):
        if shown(got) != shown(want):
            print(f"pixel ({k % width}, {k // width}) #{shown(got):08x}, drawn #{shown(want):08x}"
                  " (premultiplied ARGB)")
            break
    else:
        print("same")
EOF
)"
check "the icon holds one image for each drawn size" "16x16 24x24 32x32 48x48 256x256" \
  "$(echo "$result" | head -1 | tr ' ' '\n' | sort -n | tr '\n' ' ' | sed 's/ $//')"
check "the 16-pixel image is the 16-pixel drawing (tavrel-16.png)" "same" "$(echo "$result" | sed -n 2p)"

if [ "$failures" -ne 0 ]; then
  echo "--- program output"; cat "$workdir/log"
  echo "Totals: ${passes} passed, ${failures} failed"
  exit 1
fi
echo "Totals: ${passes} passed, 0 failed"
