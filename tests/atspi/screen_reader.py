#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# What a screen reader meets in the running calculator, read over AT-SPI
# with a listener registered as a screen reader registers itself: events
# for focus, names, texts and showing, and a synchronous listener for every
# key. Run by screen_reader_on_x11.sh inside a private X session with the
# accessibility bus; the program is already on the screen.
#   screen_reader.py popups | controls | keys <tab stop>
# Prints one line per check in QtTest's words and a closing "Totals" line;
# exits 1 when a check failed.

import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

COLOURS = ["棕色", "红色", "橙色", "黄色", "绿色", "蓝色", "紫色",
           "灰色", "白色", "黑色", "金色", "银色", "无色*"]
PLACES = ["第一环", "第二环", "第三环", "倍率环", "误差环"]
CREDITS_LINK = "https://www.qt.io/licensing/open-source-lgpl-obligations"

passes = 0
failures = 0


def check(what, expected, actual):
    global passes, failures
    if expected == actual:
        print(f"PASS   : {what}", flush=True)
        passes += 1
    else:
        print(f"FAIL!  : {what}: expected {expected!r}, got {actual!r}", flush=True)
        failures += 1


class ScreenReader:
    """Listens as a screen reader does and answers every key at once."""

    def __init__(self):
        self.events = []
        # Pop-ups are no children of the application: a screen reader
        # meets them through their events, as here.
        self.last_popup = None
        self.context = GLib.MainContext.default()
        pyatspi.Registry.registerEventListener(
            self.on_event, "focus:", "object:state-changed:focused",
            "object:state-changed:showing", "object:text-changed",
            "object:property-change:accessible-name")
        pyatspi.Registry.registerKeystrokeListener(
            lambda event: False, mask=pyatspi.allModifiers(),
            kind=(pyatspi.KEY_PRESSED_EVENT, pyatspi.KEY_RELEASED_EVENT),
            synchronous=True, preemptive=True)

    def on_event(self, event):
        try:
            source = event.source
            role = source.getRoleName()
            self.events.append((event.type, role, source.name, event.detail1, event.any_data))
            if role == "popup menu" and event.detail1 == 1:
                self.last_popup = source
            elif role == "menu item" and event.type.startswith("focus:"):
                self.last_popup = source.parent
        except Exception:  # the source is already gone (a closed pop-up)
            self.events.append((event.type, None, None, event.detail1, None))

    def pump(self, seconds):
        end = time.monotonic() + seconds
        while True:
            while self.context.iteration(False):
                pass
            if time.monotonic() >= end:
                return
            time.sleep(0.01)

    def wait(self, condition, seconds=5.0):
        """Pumps events until condition() holds or the time is up."""
        end = time.monotonic() + seconds
        while True:
            while self.context.iteration(False):
                pass
            try:
                result = condition()
            except Exception:
                result = None
            if result or time.monotonic() >= end:
                return result
            time.sleep(0.02)

    def run(self, *command):
        # Keys go through the key listener, which must be answered while
        # the command runs.
        process = subprocess.Popen(command)
        while process.poll() is None:
            self.pump(0.01)
        self.pump(0.05)

    def key(self, *keys):
        for k in keys:
            self.run("xdotool", "key", k)

    def focus_names(self, since=0):
        """(role, name) of each "focus:" event after event number `since`."""
        return [(role, name) for kind, role, name, _, _ in self.events[since:]
                if kind.startswith("focus:") and role is not None]


def program():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "Tavrel":
            return app
    return None


def children(obj):
    return [c for c in obj if c is not None]


def walk(obj):
    yield obj
    for child in children(obj):
        yield from walk(child)


def find(root, role, name=None):
    for obj in walk(root):
        if obj.getRoleName() == role and (name is None or obj.name == name):
            return obj
    return None


def role(obj):
    # at-spi2-core 2.46 (Debian 12) calls the push-button role "push
    # button", 2.56 (Debian 13) "button": the role is the same, so it is
    # read from its number and written with the older name.
    if obj.getRole() == pyatspi.ROLE_PUSH_BUTTON:
        return "push button"
    return obj.getRoleName()


def index_disagreements(obj, path=None):
    """Children whose index in their parent, as a screen reader asks for it
    when it steps to a sibling, is not their place in the parent's list."""
    path = path or (obj.name or obj.getRoleName())
    found = []
    for i in range(obj.childCount):
        child = obj.getChildAtIndex(i)
        if child is None:
            found.append(f"{path}: child {i} is missing")
            continue
        here = f"{path} › {child.name or child.getRoleName()}"
        index = child.getIndexInParent()
        if index != i:
            found.append(f"{here}: listed at {i}, index in parent {index}")
        found += index_disagreements(child, here)
    return found


def showing(obj):
    return obj.getState().contains(pyatspi.STATE_SHOWING)


def open_popup(reader):
    try:
        if reader.last_popup is not None and showing(reader.last_popup):
            return reader.last_popup
    except Exception:  # closed and gone
        pass
    return None


def centre(obj):
    box = obj.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x + box.width // 2, box.y + box.height // 2


def top_left(obj):
    box = obj.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y


def text_of(obj):
    text = obj.queryText()
    return text.getText(0, text.characterCount)


def action_index(obj, name):
    action = obj.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == name:
            return i
    return -1


def do_action(obj, name):
    index = action_index(obj, name)
    if index < 0:
        return False
    return obj.queryAction().doAction(index)


class Window:
    """The calculator's controls as AT-SPI shows them."""

    def __init__(self, reader):
        self.reader = reader
        self.app = reader.wait(program, 10)
        self.frame = reader.wait(lambda: find(self.app, "frame", "Tavrelv1.2") or
                                 find(self.app, "filler", "Tavrelv1.2"), 10)
        self.result = find(self.frame, "text", "电阻值")

    def band(self, number):
        for obj in walk(self.frame):
            if obj.name.startswith(PLACES[number - 1] + "："):
                return obj
        return None

    def band_name(self, number):
        band = self.band(number)
        return band.name if band is not None else None

    def radio(self, name):
        return find(self.frame, "radio button", name)

    def result_text(self):
        return text_of(self.result)

    def popup(self):
        return open_popup(self.reader)


def wait_closed(reader, window, seconds=3.0):
    return reader.wait(lambda: window.popup() is None, seconds)


def click_band(reader, window, number):
    # A left click in the middle of the band, as a mouse user opens its
    # pop-up; gives the place clicked and the pop-up, or None.
    x, y = centre(window.band(number))
    reader.run("xdotool", "mousemove", str(x), str(y), "click", "1")
    return x, y, reader.wait(window.popup, 3)


def tab_until(reader, role, name=None, tries=6):
    # Presses Tab until the focus lands on an object of that role (and
    # name); gives the (role, name) focused last, or None.
    mark = len(reader.events)

    def arrived():
        got = reader.focus_names(mark)
        return bool(got) and got[-1][0] == role and (name is None or got[-1][1] == name)
    for _ in range(tries):
        reader.key("Tab")
        if reader.wait(arrived, 1):
            break
    got = reader.focus_names(mark)
    return got[-1] if got else None


def scenario_popups(reader, window):
    # Ten pop-ups in a row, each opened by a mouse press on a band and
    # dismissed with Esc: every one names its band and lists the thirteen
    # colours by name.
    for press in range(10):
        number = press % 5 + 1
        x, y, popup = click_band(reader, window, number)
        if popup is None:
            check(f"press {press + 1} on band {number} opens a pop-up", True, False)
            continue
        check(f"pop-up {press + 1} is named for the band", PLACES[number - 1], popup.name)
        names = [item.name if item is not None else None for item in popup]
        check(f"pop-up {press + 1} lists the thirteen colours", COLOURS, names)
        if press == 0:
            check("a mouse-opened pop-up sits at the cursor + (3, 3)", (x + 3, y + 3),
                  top_left(popup))
        reader.key("Escape")
        check(f"Esc closes pop-up {press + 1}", True, bool(wait_closed(reader, window)))

    # Later pop-ups, opened by the mouse, chosen only through the items'
    # "Press": the pop-up closes and the band and the result follow.
    for number, colour, band_name, result in [
            (5, "金色", "误差环：金色", "123Ω±5%"),
            (4, "红色", "倍率环：红色", "12300Ω±5%")]:
        _, _, popup = click_band(reader, window, number)
        if popup is None:
            check(f"a press on band {number} opens a pop-up", True, False)
            continue
        item = [i for i in popup if i is not None and i.name == colour][0]
        check(f"{colour}: the item offers Press", True, action_index(item, "Press") >= 0)
        do_action(item, "Press")
        check(f"{colour} by Press closes the pop-up", True, bool(wait_closed(reader, window)))
        check(f"{colour} by Press paints the band", band_name,
              reader.wait(lambda: window.band_name(number) == band_name and band_name) or
              window.band_name(number))
        check(f"{colour} by Press shows the result", result,
              reader.wait(lambda: window.result_text() == result and result) or
              window.result_text())

    # A band's own "Press", as a screen reader gives it: the pop-up opens at
    # the band, named for it, with the band's colour as the first focus; an
    # item's Press then paints the band and the focus moves to the result.
    band = window.band(1)
    check("band 1 offers Press with its key", "Ctrl+1",
          band.queryAction().getKeyBinding(action_index(band, "Press")))
    x, y = centre(band)
    mark = len(reader.events)
    do_action(band, "Press")
    popup = reader.wait(window.popup, 3)
    if popup is None:
        check("band 1's Press opens a pop-up", True, False)
    else:
        check("band 1's Press opens the pop-up named for it", "第一环", popup.name)
        check("the pop-up sits at the band's centre + (3, 3)", (x + 3, y + 3), top_left(popup))
        first = reader.wait(lambda: reader.focus_names(mark)[0], 3)
        check("the first focus names the band's colour", ("menu item", "棕色"), first)
        item = [i for i in popup if i is not None and i.name == "黄色"][0]
        mark = len(reader.events)
        do_action(item, "Press")
        check("黄色 by Press closes the pop-up", True, bool(wait_closed(reader, window)))
        focus = reader.wait(lambda: ("text", "电阻值") in reader.focus_names(mark), 3)
        check("the focus moves to the result box", True, bool(focus))
        check("the result box holds the new result", "42300Ω±5%", window.result_text())
        check("band 1 is yellow", "第一环：黄色", window.band_name(1))


def scenario_controls(reader, window):
    # The keyboard starts on the checked radio button.
    focused = reader.wait(lambda: [o for o in walk(window.frame)
                                   if o.getState().contains(pyatspi.STATE_FOCUSED)], 5)
    check("the focus starts on the checked radio button",
          [("radio button", "五环")], [(o.getRoleName(), o.name) for o in focused or []])

    # Stepping from child to sibling by index reaches each child once.
    check("every child's index in its parent is its place (five bands)", [],
          index_disagreements(window.frame))

    # Each band is a push button, with its key in its description and its
    # action's key binding.
    for number in range(1, 6):
        band = window.band(number)
        check(f"band {number} is a push button", "push button", role(band))
        check(f"band {number} offers Press", True, action_index(band, "Press") >= 0)
        check(f"band {number}'s key", f"Ctrl+{number}",
              band.queryAction().getKeyBinding(action_index(band, "Press")))
        check(f"band {number}'s description names its key", True,
              f"Ctrl+{number}" in band.description)

    # Pointing at the middle of a band names the band, never the lead wire
    # under the body; pointing at the wire's stub left of the body names it.
    for number in range(1, 6):
        x, y = centre(window.band(number))
        obj = window.frame
        while True:
            deeper = obj.queryComponent().getAccessibleAtPoint(x, y, pyatspi.DESKTOP_COORDS)
            if deeper is None or deeper == obj:
                break
            obj = deeper
        check(f"the middle of band {number} names the band", window.band_name(number), obj.name)

    # The credits: their text is in their name, their link is a link with
    # its address, spoken when Tab lands on it.
    credits = [o for o in walk(window.frame) if o.name.startswith("关于")][0]
    check("the credits' text is read", True, "Tavrel 1.2 色环电阻计算器" in credits.name)
    links = [c for c in credits if c is not None]
    check("the credits hold one link", ["link"], [c.getRoleName() for c in links])
    check("the link's text", "Qt 许可证", links[0].name if links else None)
    check("the link's address", CREDITS_LINK, links[0].description if links else None)
    check("Tab lands on the link and it is spoken", ("link", "Qt 许可证"),
          tab_until(reader, "link", tries=4))

    # Enter follows the link the keyboard is on, and so does the link's
    # Press; the program hands the address to the desktop.
    def opened():
        try:
            with open(os.environ["TAVREL_OPENED_LINKS"], encoding="utf-8") as f:
                return f.read().split()
        except FileNotFoundError:
            return []
    reader.key("Return")
    reader.wait(lambda: len(opened()) == 1, 5)
    check("Enter on the link opens its address", [CREDITS_LINK], opened())
    if links:
        do_action(links[0], "Press")
    reader.wait(lambda: len(opened()) == 2, 5)
    check("Press on the link opens its address", [CREDITS_LINK, CREDITS_LINK], opened())

    # Toggle on 四环, as a screen reader toggles: the layout and the result
    # switch, once.
    four = window.radio("四环")
    mark = len(reader.events)
    do_action(four, "Toggle")
    reader.wait(lambda: window.result_text() == "12Ω±0.5%", 3)
    check("Toggle on 四环 shows the four-band result", "12Ω±0.5%", window.result_text())
    reader.pump(0.3)
    inserts = [e for e in reader.events[mark:] if e[0] == "object:text-changed:insert"]
    check("the result is written once", 1, len(inserts))
    check("band 3 is hidden", False, showing(window.band(3)))
    body = find(window.frame, "filler", "电阻")
    check("band 1 stands at its four-band place", 50,
          top_left(window.band(1))[0] - top_left(body)[0])
    check("band 5 stands at its four-band place", 185,
          top_left(window.band(5))[0] - top_left(body)[0])
    check("every child's index in its parent is its place (four bands)", [],
          index_disagreements(window.frame))

    # The four-band keys: Ctrl+1 to Ctrl+4 open the bands as they now stand,
    # Esc closes the pop-up only, Ctrl+5 opens nothing.
    for key, place in [(1, "第一环"), (2, "第二环"), (3, "倍率环"), (4, "误差环")]:
        reader.key(f"ctrl+{key}")
        popup = reader.wait(window.popup, 3)
        check(f"Ctrl+{key} with four bands opens the pop-up of", place,
              popup.name if popup is not None else None)
        reader.key("Escape")
        check(f"Esc closes only the pop-up of Ctrl+{key}", True,
              bool(wait_closed(reader, window)) and showing(window.frame))
    reader.key("ctrl+5")
    reader.pump(1.0)
    check("Ctrl+5 with four bands opens nothing", None, window.popup())

    # The checked radio button is the pair's tab stop.
    check("Tab reaches the pair at the checked 四环", ("radio button", "四环"),
          tab_until(reader, "radio button", tries=5))

    do_action(window.radio("五环"), "Toggle")
    reader.wait(lambda: window.result_text() == "123Ω±0.5%", 3)
    check("Toggle on 五环 shows the five-band result", "123Ω±0.5%", window.result_text())
    check("band 3 is shown again", True, showing(window.band(3)))
    check("every child's index in its parent is its place (five bands again)", [],
          index_disagreements(window.frame))


# Ctrl+N from one tab stop, for every band: the band's pop-up opens at the
# band and stays open, the first focus names the band's colour, Down and
# Return apply the next colour and move the focus to the result box with
# the new text; Ctrl+N, Up and Return from there put the colour back.
KEY_ROWS = [
    # key, place, colour now, next colour, result with the next colour
    (1, "第一环", "棕色", "红色", "223Ω±0.5%"),
    (2, "第二环", "红色", "橙色", "133Ω±0.5%"),
    (3, "第三环", "橙色", "黄色", "124Ω±0.5%"),
    (4, "倍率环", "黑色", "金色", "12.3Ω±0.5%"),
    (5, "误差环", "绿色", "蓝色", "123Ω±0.25%"),
]
TAB_STOPS = {
    "radio": ("radio button", "五环"),
    "result": ("text", "电阻值"),
    "credits": ("label", None),
    "link": ("link", "Qt 许可证"),
}


def move_focus_to(reader, stop):
    role, name = TAB_STOPS[stop]
    got = tab_until(reader, role, name)
    return got is not None and got[0] == role and (name is None or got[1] == name)


def scenario_keys(reader, window, stop):
    for key, place, colour, following, result in KEY_ROWS:
        check(f"Tab reaches the {stop}", True, move_focus_to(reader, stop))
        mark = len(reader.events)
        x, y = centre(window.band(key))
        reader.key(f"ctrl+{key}")
        popup = reader.wait(window.popup, 3)
        if popup is None:
            check(f"Ctrl+{key} from the {stop} opens a pop-up", True, False)
            continue
        check(f"Ctrl+{key} from the {stop} opens the pop-up of", place, popup.name)
        check(f"Ctrl+{key}: the pop-up sits at the band's centre + (3, 3)", (x + 3, y + 3),
              top_left(popup))
        first = reader.wait(lambda: reader.focus_names(mark)[0], 3)
        check(f"Ctrl+{key}: the first focus names the band's colour", ("menu item", colour),
              first)
        order = [(kind, role, name) for kind, role, name, detail, _ in reader.events[mark:]
                 if (kind == "object:state-changed:showing" and detail == 1) or
                 kind.startswith("focus:")]
        check(f"Ctrl+{key}: the pop-up named for the band shows before the colour's focus",
              [("object:state-changed:showing", "popup menu", place), ("focus:", "menu item", colour)],
              order[:2])
        reader.pump(1.0)
        check(f"Ctrl+{key}: the pop-up is still open a second later", True,
              window.popup() is not None)
        mark = len(reader.events)
        reader.key("Down", "Return")
        check(f"Ctrl+{key}, Down, Return closes the pop-up", True,
              bool(wait_closed(reader, window)))
        moved = reader.wait(lambda: ("text", "电阻值") in reader.focus_names(mark), 3)
        check(f"Ctrl+{key}, Down, Return moves the focus to the result box", True, bool(moved))
        check(f"Ctrl+{key}, Down, Return: the result box reads", result, window.result_text())
        check(f"Ctrl+{key}, Down, Return paints the band", f"{place}：{following}",
              window.band_name(key))

        # Back to the colour it had, from the result box.
        reader.key(f"ctrl+{key}")
        reader.wait(window.popup, 3)
        reader.key("Up", "Return")
        wait_closed(reader, window)
        reader.wait(lambda: window.result_text() == "123Ω±0.5%", 3)
        check(f"Ctrl+{key}, Up, Return puts the colour back", f"{place}：{colour}",
              window.band_name(key))


def main():
    reader = ScreenReader()
    window = Window(reader)
    if window.app is None or window.frame is None:
        check("the program is on the accessibility bus", True, False)
    else:
        reader.pump(0.5)
        scenario = sys.argv[1]
        if scenario == "popups":
            scenario_popups(reader, window)
        elif scenario == "controls":
            scenario_controls(reader, window)
        elif scenario == "keys":
            scenario_keys(reader, window, sys.argv[2])
        else:
            check("a known scenario", "popups, controls or keys", scenario)
    print(f"Totals: {passes} passed, {failures} failed", flush=True)
    return 1 if failures or not passes else 0


if __name__ == "__main__":
    sys.exit(main())
