#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a grab of the calculator's client area shows, as the user reads it.

    window_look.py ink <client.ppm>
        The credits panel's rows of ink, counted from the panel's top, as
        "12 13 14 …".
    window_look.py checks <client.ppm> <rows of ink under openbox>
        One line per check, "what|expected|actual", for the shell's check.

The face colour is the window's own, read left of the group box. Places are
the window's design at zoom 1, in the client area: the group box at (28, 16),
344 x 288; the labels 点击选择电阻类型：, 点击选择电阻颜色： and
当前颜色的电阻值为： at (40, 15), (40, 68) and (40, 188) in it, 120 x 24; the
credits panel at (100, 312), 220 x 42.
"""
import sys

GROUP = (28, 16, 344, 288)
LABELS = {"点击选择电阻类型：": (40, 15), "点击选择电阻颜色：": (40, 68), "当前颜色的电阻值为：": (40, 188)}
LABEL_SIZE = (120, 24)
PANEL = (100, 312, 220, 42)
# Inside the group box where no control lies: right of the resistor's lead
# wire and the result box, below the radio buttons.
EMPTY_INSIDE = (28 + 320, 16 + 80, 16, 200)


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    pos += 1
    if fields[0] != b"P6" or fields[3] != b"255":
        sys.exit(f"window_look: {path} is no 8-bit PPM")
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[pos:]


class Grab:
    def __init__(self, path):
        self.width, self.height, self.pixels = read_ppm(path)

    def at(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.pixels[i:i + 3])

    def face(self):
        return self.at(10, 200)


def text(colour):
    return ",".join(str(c) for c in colour)


def ink_rows(grab):
    face = grab.face()
    x0, y0, w, h = PANEL
    rows = []
    for y in range(y0, min(y0 + h, grab.height)):
        if any(grab.at(x, y) != face for x in range(x0, min(x0 + w, grab.width))):
            rows.append(y - y0)
    return rows


def colours_in(grab, rect):
    x0, y0, w, h = rect
    seen = {}
    for y in range(y0, y0 + h):
        for x in range(x0, x0 + w):
            c = grab.at(x, y)
            seen[c] = seen.get(c, 0) + 1
    return seen


def dark(c):
    return (c[0] * 299 + c[1] * 587 + c[2] * 114) / 1000 < 110


def top_edge(grab):
    """Checks of the group box's top edge: the row of its line, found far
    right of the caption, must lie above the first label, and run unbroken
    from just right of the caption to the box's right end."""
    face = grab.face()
    gx, gy, gw, _ = GROUP
    probe_x = gx + gw - 20
    edge = next((y for y in range(gy, gy + 40) if grab.at(probe_x, y) != face), None)
    if edge is None:
        return [("group box: a top edge", "a line", "none")]
    first_label_top = gy + LABELS["点击选择电阻类型："][1]
    checks = [("group box: top edge (client row) above the first label's top at "
               f"{first_label_top}", "above", "above" if edge < first_label_top else f"at row {edge}")]
    # The caption: the rightmost column of dark ink near the edge's row,
    # above the first label, in the box's left part.
    rows = range(max(gy - 2, edge - 9), min(first_label_top, edge + 10))
    caption_right = max((x for x in range(gx + 2, gx + 160) for y in rows if dark(grab.at(x, y))),
                        default=None)
    if caption_right is None:
        return checks + [("group box: its caption near the top edge", "a caption", "none")]
    # Right of the caption the line resumes after a small gap (the face
    # colour, and the caption's last, lighter shades of ink where the text is
    # smoothed), then runs to the rounded corner at the right end.
    line = grab.at(probe_x, edge)
    x = caption_right + 1
    while x < caption_right + 12 and grab.at(x, edge) != line:
        x += 1
    gaps = [x for x in range(x, gx + gw - 4) if grab.at(x, edge) == face]
    checks.append(("group box: top edge unbroken from right of the caption "
                   f"(column {caption_right}) to its right end", "unbroken",
                   "unbroken" if not gaps else f"{len(gaps)} columns of face colour from column {gaps[0]}"))
    return checks


def checks(grab, reference):
    face = grab.face()
    out = []
    shown = set(ink_rows(grab))
    missing = [r for r in reference if r not in shown]
    out.append(("credits: every row of ink under openbox shown (missing rows)", "",
                " ".join(map(str, missing))))
    last = grab.height - 1
    x0, _, w, _ = PANEL
    on_last = any(grab.at(x, last) != face for x in range(x0, min(x0 + w, grab.width)))
    out.append((f"credits: no ink on the client's last row ({last})", "none",
                "ink" if on_last else "none"))
    inside = colours_in(grab, EMPTY_INSIDE)
    out.append(("group box: its inside is the face colour", text(face),
                " ".join(text(c) for c in sorted(inside, key=inside.get, reverse=True)[:3])))
    gx, gy, _, _ = GROUP
    for name, (lx, ly) in LABELS.items():
        seen = colours_in(grab, (gx + lx, gy + ly) + LABEL_SIZE)
        background = max(seen, key=seen.get)
        out.append((f"label {name}: background is the face colour", text(face), text(background)))
    return out + top_edge(grab)


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "ink":
        print(" ".join(map(str, ink_rows(Grab(sys.argv[2])))))
    elif len(sys.argv) == 4 and sys.argv[1] == "checks":
        reference = [int(r) for r in sys.argv[3].split()]
        for what, expected, actual in checks(Grab(sys.argv[2]), reference):
            print(f"{what}|{expected}|{actual}")
    else:
        sys.exit("usage: window_look.py ink <client.ppm> | checks <client.ppm> <rows>")


main()
