#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# What Orca says to a user of the running calculator, read from Orca's debug
# log (each utterance is a "SPEECH OUTPUT" line) while XTEST keys and pointer
# moves drive the program. Run by orca_on_x11.sh, which has started Orca with
# mouse review on and the program, whose window is on the screen.
#   what_orca_says.py <Orca's debug log> <Orca's version>
#   what_orca_says.py --pointer-source <Orca's version>
#     prints where that Orca's mouse review hears the pointer from:
#     "registry" or "device" (see POINTER_FROM_DEVICE)
# Prints one line per check in QtTest's words, with what Orca said when a
# check fails, and a closing "Totals" line; exits 1 when a check failed.

import re
import subprocess
import sys
import time

LOG = sys.argv[1]
ORCA_VERSION = sys.argv[2]
ORCA_MAJOR = int(ORCA_VERSION.split(".")[0])

# How Orca says each kind of control, written out for the two releases the
# program supports. Orca 43 (Debian 12) says a role in words of its own
# after the name ("push button", "label") and a radio button's name apart
# from its state; Orca 48 (Debian 13) says "button", adds a button's key and
# that it opens a pop-up, says no role for a label but its description, and
# a radio button's name with its state; Orca 51 (Debian testing) as 48, and
# a band's description besides. What the user needs is in each: the band's
# place and colour as a button, the checked radio button, the texts.
NEWER_ORCA = ORCA_MAJOR >= 48
CREDITS_TEXT = r"关于：Tavrel 1\.2 色环电阻计算器 基于 Qt 6\.\d+\.\d+ 构建，Qt 许可证"
if not NEWER_ORCA:
    def band_said(name, key):
        return [f"{name} push button"]

    def radio_said(name):
        return [name, "selected radio button"]

    def label_said(text):
        return [f"{text} label"]

    CREDITS = re.compile(CREDITS_TEXT + " label")
    # Pointing where the four-band layout hides band 3, on the wire's row:
    # Orca 43 walks the tree itself and finds the wire under the body.
    WHERE_BAND_3_STOOD_SAID = ["引线"]
else:
    def band_said(name, key):
        return [f"{name} button", f"{key} opens popup"]

    def radio_said(name):
        return [f"{name} selected radio button"]

    def label_said(text):
        return [text]

    CREDITS = re.compile(CREDITS_TEXT + " 程序名称、版本和所用的库")
    # Orca 48 asks the program's hit test, which gives the body there.
    WHERE_BAND_3_STOOD_SAID = ["电阻"]
if ORCA_MAJOR >= 51:
    # Orca 51 reads a band's description, how to choose its colour, after
    # its key and before "opens popup".
    def band_said(name, key):
        return [f"{name} button", f"{key} 按 {key} 或按下鼠标左键选择这一环的颜色",
                "opens popup"]
CREDITS_LINK = "https://www.qt.io/licensing/open-source-lgpl-obligations"


def atspi_version():
    import gi
    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi
    return tuple(Atspi.get_version())


# Where mouse review hears the pointer from. Orca 43 and 48 ask AT-SPI's
# registry for pointer moves and find the window under the pointer in the
# window manager's list. Orca 51 with at-spi2-core 2.60 or later asks the
# AT-SPI device instead, which on X11 names the application under the
# pointer after the process that made the top-level window there: under a
# window manager that frames windows (openbox, like most) that is the window
# manager, never the program, and mouse review is silent over every
# program. orca_on_x11.sh asks this (--pointer-source) to choose a session
# where the program's window is itself the top-level window.
POINTER_FROM_DEVICE = ORCA_MAJOR >= 51 and atspi_version()[:2] >= (2, 60)
RESULT_DESCRIPTION = "当前颜色的电阻值和误差，或出错的色环"

# Places in the window's client area, in pixels from its top-left corner:
# the group box at (28, 16), the resistor body at (39, 99) in it, each band
# 25 × 70 at (left, 1) in the body, the lead wire 6 pixels high at y = 131
# in the group box.
BAND_TOP = 16 + 99 + 1            # 116
BAND_MIDDLE_Y = BAND_TOP + 35     # 151, on the lead wire (147 to 152)
BAND_NEAR_TOP_Y = BAND_TOP + 15   # 131, above the wire
BODY_LEFT = 28 + 39               # 67
FIVE_BANDS = [  # band, left in the body, what it is called, its key
    (1, 35, "第一环：棕色", "Ctrl+1"), (2, 75, "第二环：红色", "Ctrl+2"),
    (3, 115, "第三环：橙色", "Ctrl+3"), (4, 155, "倍率环：黑色", "Ctrl+4"),
    (5, 195, "误差环：绿色", "Ctrl+5")]
FOUR_BANDS = [
    (1, 50, "第一环：棕色", "Ctrl+1"), (2, 95, "第二环：红色", "Ctrl+2"),
    (4, 140, "倍率环：黑色", "Ctrl+3"), (5, 185, "误差环：绿色", "Ctrl+4")]
WIRE_STUB = (28 + 25, 16 + 134)   # the wire left of the body
WHERE_BAND_3_STOOD = (BODY_LEFT + 115 + 12, BAND_MIDDLE_Y)
LABEL = (28 + 40 + 60, 16 + 68 + 12)  # "点击选择电阻颜色："
LABEL_TEXT = "点击选择电阻颜色："

passes = 0
failures = 0


def check(what, ok, expected, heard):
    global passes, failures
    if ok:
        print(f"PASS   : {what}", flush=True)
        passes += 1
    else:
        print(f"FAIL!  : {what}: expected to hear {expected!r}; Orca said {heard!r}", flush=True)
        failures += 1


SPEECH_START = "SPEECH OUTPUT: '"
# What Orca writes after the quoted utterance: a voice and its settings.
# Orca 51 breaks a long voice over lines, so the tail may span them.
SPEECH_TAIL = re.compile(r"'(?:\s*voice=\S+)?\s*(?:\{.*\}|ACSS.*|\[.*\])?\s*$", re.S)
TIMESTAMP = re.compile(r"^\d\d:\d\d:\d\d\.\d+ ")


class Speech:
    """Orca's utterances, read from its debug log as it writes them."""

    def __init__(self, path):
        self.file = open(path, "rb")
        self.pending = b""
        self.lines = []
        self.said = []

    def read(self):
        self.pending += self.file.read()
        *complete, self.pending = self.pending.split(b"\n")
        self.lines += [line.decode("utf-8", "replace") for line in complete]
        # An utterance may run over several lines (text with line breaks):
        # it ends at the line that closes the quote with Orca's voice tail.
        while self.lines:
            start = self.lines[0].find(SPEECH_START)
            if start < 0:
                self.lines.pop(0)
                continue
            text = self.lines[0][start + len(SPEECH_START):]
            used = 1
            while not SPEECH_TAIL.search(text) and used < len(self.lines) and \
                    not TIMESTAMP.match(self.lines[used]):
                text += "\n" + self.lines[used]
                used += 1
            if not SPEECH_TAIL.search(text) and used == len(self.lines):
                return  # the rest of the utterance is not written yet
            tail = SPEECH_TAIL.search(text)
            self.said.append(normal(text[:tail.start()] if tail else text))
            del self.lines[:used]

    def mark(self):
        self.read()
        return len(self.said)

    def since(self, mark):
        self.read()
        return self.said[mark:]

    def wait(self, mark, done, seconds):
        """Reads until done(utterances since mark) holds or the time is up.
        A pause in Orca's speech ends nothing: on a loaded machine the key
        echo ("left control") can come seconds before the words of the
        pop-up that the key opened."""
        end = time.monotonic() + seconds
        while True:
            heard = self.since(mark)
            if done(heard) or time.monotonic() >= end:
                return heard
            time.sleep(0.02)


class OrcaLog:
    """Orca's debug log as text, for what Orca noted besides its speech, and
    how far Orca has got with the events it has been sent."""

    def __init__(self, path):
        self.path = path
        self.file = open(path, "rb")
        self.pending = b""
        self.queued = 0
        self.taken = 0
        self.open_steps = 0

    def lines(self):
        with open(self.path, "rb") as log:
            return log.read().decode("utf-8", "replace").splitlines()

    def idle(self):
        """True once Orca has taken every event it queued and finished
        presenting each: as many events dequeued as queued, and each
        "vvvvv" step it opened closed by its "^^^^^" (the same in Orca 43,
        48 and 51)."""
        self.pending += self.file.read()
        *complete, self.pending = self.pending.split(b"\n")
        for line in complete:
            if b"EVENT MANAGER: Queueing " in line:
                self.queued += 1
            elif b"EVENT MANAGER: Dequeued " in line:
                self.taken += 1
            elif line.startswith(b"vvvvv "):
                self.open_steps += 1
            elif line.startswith(b"^^^^^ "):
                self.open_steps -= 1
        return self.queued == self.taken and self.open_steps == 0

    def wait_idle(self, seconds=10):
        """Waits until Orca is idle, as a user waits for it to finish
        speaking before the next key. Orca takes focus changes before other
        events: an event left in its queue while the keys come faster than
        a person types (a caret move from the last result) is otherwise
        taken in the middle of a later step, where it moves Orca's focus
        without a word and the focus that follows is no news. Says so when
        Orca is still busy after `seconds`."""
        end = time.monotonic() + seconds
        while not self.idle():
            if time.monotonic() >= end:
                print(f"NOTE   : Orca still busy after {seconds} s: {self.queued} events"
                      f" queued, {self.taken} taken, {self.open_steps} steps open", flush=True)
                return
            time.sleep(0.02)


def normal(utterance):
    # Orca ends an utterance with a full stop where it pauses; the words are
    # what the user hears.
    utterance = " ".join(utterance.split())
    return utterance[:-1] if utterance.endswith(".") else utterance


def matches(expected, utterance):
    if isinstance(expected, re.Pattern):
        return expected.fullmatch(utterance) is not None
    return expected == utterance


def in_order(expected, heard):
    """True when the utterances `expected` are among `heard`, in that order."""
    i = 0
    for utterance in heard:
        if i < len(expected) and matches(expected[i], utterance):
            i += 1
    return i == len(expected)


def shown(expected):
    return [e.pattern if isinstance(e, re.Pattern) else e for e in expected]


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=False, timeout=30)


def client_origin():
    ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", r"^Tavrelv1\.2$"],
                         capture_output=True, text=True, timeout=30).stdout.split()
    if not ids:
        return None
    info = subprocess.run(["xwininfo", "-id", ids[0]], capture_output=True, text=True,
                          timeout=30).stdout
    x = re.search(r"Absolute upper-left X:\s+(-?\d+)", info)
    y = re.search(r"Absolute upper-left Y:\s+(-?\d+)", info)
    return (int(x.group(1)), int(y.group(1))) if x and y else None


class User:
    def __init__(self, speech, log, origin):
        self.speech = speech
        self.log = log
        self.origin = origin

    def hears(self, what, expected, action=None, mark=None, seconds=15):
        """Does `action` and checks that Orca then says `expected`, in order."""
        if action is not None:
            self.log.wait_idle()
        if mark is None:
            mark = self.speech.mark()
        if action is not None:
            action()
        heard = self.speech.wait(mark, lambda h: in_order(expected, h), seconds)
        check(what, in_order(expected, heard), shown(expected), heard)
        return heard

    def keys(self, what, keys, expected):
        return self.hears(what, expected, lambda: xdotool("key", *keys))

    def point(self, what, place, expected, never=()):
        """Moves the pointer to a place in the window; mouse review must say
        `expected` and none of `never`."""
        x, y = self.origin[0] + place[0], self.origin[1] + place[1]
        self.log.wait_idle()
        mark = self.speech.mark()
        xdotool("mousemove", str(x), str(y))
        heard = self.speech.wait(mark, lambda h: in_order(expected, h), 15)
        wrong = [u for u in heard if any(u.startswith(n) for n in never)]
        check(what, in_order(expected, heard) and not wrong, shown(expected), heard)

    def review(self, what, place, expected, never=()):
        # Each time from the label above the body: mouse review speaks only
        # when the object under the pointer changes.
        self.point(f"{what}: the label first", LABEL, label_said(LABEL_TEXT))
        self.point(what, place, expected, never)

    def review_band(self, what, place, name, key):
        self.review(what, place, band_said(name, key), never=["引线"])


def main():
    speech = Speech(LOG)
    origin = client_origin()
    if origin is None:
        check("the window is found", False, ["Tavrelv1.2"], [])
        print(f"Totals: {passes} passed, {failures} failed", flush=True)
        return 1
    log = OrcaLog(LOG)
    user = User(speech, log, origin)
    print(f"Orca {ORCA_VERSION}; the window's client area at {origin}", flush=True)

    # At start: the window, its group and the checked radio button with its
    # description, where the keyboard is.
    start = ["Tavrelv1.2", "Tavrel", *radio_said("五环"), "按五色环读取电阻值"]
    user.hears("at start: the window, the group and the checked radio button", start,
               mark=0, seconds=30)
    if failures:
        # Every later check starts from there. What Orca noted about the
        # program's window and its focus tells where it stopped.
        noted = [line.strip() for line in log.lines()
                 if "EVENT MANAGER:" in line and "Tavrel" in line
                 and any(kind in line for kind in ("window:activate", "focus:", "focused"))]
        print("--- what Orca's log says about the window's activation and focus"
              f" ({len(noted)} lines, the first 20)", flush=True)
        for line in noted[:20]:
            print(line, flush=True)
        print(f"Totals: {passes} passed, {failures} failed", flush=True)
        return 1

    # The keyboard: Ctrl+1 opens band 1's pop-up at its colour, Down moves
    # to the next colour, Return chooses it and the result box is read. The
    # pointer rests outside the window, where no pop-up opens under it.
    xdotool("mousemove", "0", "0")
    user.keys("Ctrl+1: band 1's colour", ["ctrl+1"], ["棕色"])
    user.keys("Down: the next colour", ["Down"], ["红色"])
    user.keys("Return: the result box with the new result",
              ["Return"], ["电阻值 text", "223Ω±0.5%", RESULT_DESCRIPTION])
    user.keys("Ctrl+1: band 1's new colour", ["ctrl+1"], ["红色"])
    user.keys("Up: the colour before", ["Up"], ["棕色"])
    user.keys("Return: the result as at start", ["Return"], ["123Ω±0.5%"])

    # The mouse: a press on band 2 and on band 4 opens the pop-up with no
    # colour highlighted; Down, Down go to the first and second colour.
    for number, left, name, key in (FIVE_BANDS[1], FIVE_BANDS[3]):
        middle = (BODY_LEFT + left + 12, BAND_MIDDLE_Y)
        user.review_band(f"the pointer on band {number}", middle, name, key)
        xdotool("click", "1")
        user.keys(f"band {number}'s pop-up: Down", ["Down"], ["棕色"])
        user.keys(f"band {number}'s pop-up: Down again", ["Down"], ["红色"])
        # Esc closes the pop-up only; the keyboard is back in the result box.
        user.keys(f"band {number}'s pop-up: Esc", ["Escape"], ["电阻值 text"])

    # Mouse review over every band, five bands and then four: at its middle
    # (where the lead wire runs under the body) and near its top, the band
    # is named, never the wire. The wire's own stubs still name the wire.
    for layout, bands in (("five bands", FIVE_BANDS), ("four bands", FOUR_BANDS)):
        if layout == "four bands":
            user.keys("Shift+Tab: back to the radio buttons", ["shift+Tab"],
                      radio_said("五环"))
            user.keys("Left: four bands", ["Left"], [*radio_said("四环"), "按四色环读取电阻值"])
            user.review("four bands: where band 3 stood", WHERE_BAND_3_STOOD,
                        WHERE_BAND_3_STOOD_SAID)
        for number, left, name, key in bands:
            x = BODY_LEFT + left + 12
            user.review_band(f"{layout}: the middle of band {number}",
                             (x, BAND_MIDDLE_Y), name, key)
            user.review_band(f"{layout}: 15 pixels below the top of band {number}",
                             (x, BAND_NEAR_TOP_Y), name, key)
        user.review(f"{layout}: the wire left of the body", WIRE_STUB, ["引线"])

    # Tab: the result box, the credits' text, then their link.
    user.keys("Tab: the result box", ["Tab"], ["电阻值 text", "12Ω±0.5%"])
    user.keys("Tab: the credits", ["Tab"], [CREDITS])
    user.keys("Tab: the credits' link", ["Tab"], ["Qt 许可证 link", CREDITS_LINK])

    if failures:
        print("--- everything Orca said", flush=True)
        for utterance in speech.since(0):
            print(utterance, flush=True)
    print(f"Totals: {passes} passed, {failures} failed", flush=True)
    return 1 if failures or not passes else 0


if __name__ == "__main__":
    if LOG == "--pointer-source":
        print("device" if POINTER_FROM_DEVICE else "registry")
        sys.exit(0)
    sys.exit(main())
