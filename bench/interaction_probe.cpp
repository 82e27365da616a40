// SPDX-License-Identifier: GPL-3.0-or-later
// Interaction probe: starts the calculator, lets it settle, then repeats the
// user's main action with synthetic mouse input (XTest) and times, from
// outside, what the user would see:
//
//   popup-mapped   band 2 pressed -> the colour pop-up is viewable (MapNotify)
//   popup-painted  band 2 pressed -> first drawing into the pop-up (DAMAGE)
//   result         colour item clicked -> the result box shows its new text
//
//   interaction_probe [--reps N] [--settle MS] TITLE PROGRAM [ARGS...]
//
// Prints one line per repetition:
//   "rep I popup-mapped MS popup-painted MS popup-closed MS result MS"
// where popup-closed is click -> pop-up unmapped.
//
// How "result painted" is decided, honestly: X gives no "frame shown" event,
// so the probe watches DAMAGE reports on the main window. Every time drawing
// touches the result box's rectangle, it reads those pixels back (GetImage)
// once the queued events are drained, and keeps the image with the time the
// report arrived. After the screen has been quiet for a while it reads the
// final image, checks that it differs from the image before the click (the
// text really changed; the chosen colours alternate so it always does), and
// takes as the answer the first kept image from which on the box stayed equal
// to the final one. Repaints of the old text where the closing pop-up
// uncovered the box, or the pop-up's own pixels left there, do not count,
// because they differ from the final image. The time is when the DAMAGE report
// reached the probe, so the probe's own delay is in it, never taken out.
//
// Places are in the main window's client coordinates: band 2's centre is
// (28 + 39 + 75 + 12, 16 + 99 + 1 + 35) = (154, 151) (group box, body, band's
// left edge and half its width, band's top and half its height); the result
// box is (28 + 38, 16 + 219) and 256 x 48.

#include "x11_probe.h"

#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>

#include <vector>

namespace {

constexpr int kBandX = 28 + 39 + 75 + 12;
constexpr int kBandY = 16 + 99 + 1 + 35;
constexpr int kResultX = 28 + 38;
constexpr int kResultY = 16 + 219;
constexpr int kResultW = 256;
constexpr int kResultH = 48;
constexpr int kItemCount = 13;

struct Snapshot {
    double when;
    std::vector<char> pixels;
};

std::vector<char> Grab(Display* display, Window window) {
    return probe::GrabPixels(display, window, kResultX, kResultY, kResultW, kResultH);
}

bool Touches(const XRectangle& r) {
    return r.x < kResultX + kResultW && r.x + r.width > kResultX && r.y < kResultY + kResultH &&
           r.y + r.height > kResultY;
}

} // namespace

int main(int argc, char** argv) {
    int reps = 20;
    double settle = 1500;
    int arg = 1;
    while (arg + 1 < argc && argv[arg][0] == '-' && argv[arg][1] == '-') {
        if (std::strcmp(argv[arg], "--reps") == 0) {
            reps = std::atoi(argv[arg + 1]);
        } else if (std::strcmp(argv[arg], "--settle") == 0) {
            settle = std::atof(argv[arg + 1]);
        } else {
            break;
        }
        arg += 2;
    }
    if (argc - arg < 2) {
        std::fprintf(stderr,
                     "usage: interaction_probe [--reps N] [--settle MS] TITLE PROGRAM [ARGS...]\n");
        return 2;
    }
    const std::string title = argv[arg];
    char** command = argv + arg + 1;

    int damageEvent = 0;
    Display* display = probe::OpenDisplayWithDamage(damageEvent);
    int xtest[4];
    if (!XTestQueryExtension(display, &xtest[0], &xtest[1], &xtest[2], &xtest[3])) {
        probe::Fail("the X server has no XTEST extension");
    }
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const pid_t pid = probe::Launch(display, command);

    // The main window: a top-level with the caption, viewable and painted.
    Window target = None;
    Damage targetDamage = 0;
    bool targetPainted = false;
    // The pop-up: an override-redirect top-level created after the press.
    Window popup = None;
    Damage popupDamage = 0;
    double popupMapped = -1;
    double popupPainted = -1;
    double popupClosed = -1;
    // Result box watching.
    bool watching = false;
    bool dirty = false;
    double dirtyWhen = 0;
    std::vector<Snapshot> snapshots;

    const auto handle = [&](XEvent& event, double when) {
        if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
            const Window w = event.xcreatewindow.window;
            if (event.xcreatewindow.override_redirect) {
                if (popup == None && target != None) {
                    popup = w;
                    popupDamage = XDamageCreate(display, w, XDamageReportNonEmpty);
                }
            } else if (target == None) {
                XSelectInput(display, w, PropertyChangeMask);
                if (probe::WindowName(display, w) == title) {
                    target = w;
                }
            }
        } else if (event.type == PropertyNotify && target == None) {
            if (probe::WindowName(display, event.xproperty.window) == title) {
                target = event.xproperty.window;
            }
        } else if (event.type == MapNotify && event.xmap.window == popup && popupMapped < 0) {
            popupMapped = when;
        } else if (event.type == UnmapNotify && event.xunmap.window == popup && popupClosed < 0) {
            popupClosed = when;
        } else if (event.type == damageEvent + XDamageNotify) {
            const auto& notify = reinterpret_cast<XDamageNotifyEvent&>(event);
            if (notify.damage == popupDamage && popupDamage != 0) {
                if (popupMapped >= 0 && popupPainted < 0) {
                    popupPainted = when;
                }
                XDamageSubtract(display, popupDamage, None, None);
            } else if (notify.damage == targetDamage && targetDamage != 0) {
                targetPainted = true;
                if (watching && Touches(notify.area)) {
                    dirty = true;
                    dirtyWhen = when;
                }
            }
        }
        // One read-back per burst of reports, once the queue is drained.
        if (dirty && XPending(display) == 0) {
            snapshots.push_back({dirtyWhen, Grab(display, target)});
            dirty = false;
        }
    };

    const double start = probe::NowMs();
    probe::Pump(display, start + 30000, [&](XEvent& event, double when) {
        handle(event, when);
        if (target != None && targetDamage == 0) {
            targetDamage = XDamageCreate(display, target, XDamageReportRawRectangles);
        }
        return target != None && targetPainted && probe::Viewable(display, target);
    });
    if (!targetPainted) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        probe::Fail("the window did not appear in time");
    }
    // Let the program finish whatever it does after its window is up.
    probe::Idle(display, settle, handle);

    int ox = 0;
    int oy = 0;
    Window child = None;
    XTranslateCoordinates(display, target, root, 0, 0, &ox, &oy, &child);
    const auto move = [&](int x, int y) {
        XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
        XFlush(display);
    };

    int failures = 0;
    for (int rep = 0; rep < reps; ++rep) {
        popup = None;
        popupDamage = 0;
        popupMapped = popupPainted = popupClosed = -1;
        move(ox + kBandX, oy + kBandY);
        probe::Idle(display, 80, handle);
        const std::vector<char> before = Grab(display, target);

        // Press on band 2; the pop-up opens on the press.
        const double pressed = probe::NowMs();
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        XFlush(display);
        probe::Pump(display, pressed + 3000, [&](XEvent& e, double t) {
            handle(e, t);
            return popupPainted >= 0;
        });
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
        XFlush(display);
        probe::Idle(display, 150, handle);
        if (popupPainted < 0 || !probe::Viewable(display, popup)) {
            std::fprintf(stderr, "probe: rep %d: the colour pop-up did not open\n", rep);
            ++failures;
            continue;
        }
        const double mappedMs = popupMapped - pressed;
        const double paintedMs = popupPainted - pressed;

        // Click the item: 黄色 (4) and 红色 (2) in turn, so band 2 and the
        // text change every time. Items are evenly spaced in the pop-up; the
        // small frame margin moves the guess by a few pixels at most.
        XWindowAttributes geometry{};
        XGetWindowAttributes(display, popup, &geometry);
        const int item = rep % 2 == 0 ? 4 : 2;
        move(geometry.x + geometry.width / 2,
             geometry.y + static_cast<int>(geometry.height * (item - 0.5) / kItemCount));
        probe::Idle(display, 100, handle);

        snapshots.clear();
        watching = true;
        const double clicked = probe::NowMs();
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
        XFlush(display);
        probe::Idle(display, 400, handle);
        watching = false;
        const std::vector<char> after = Grab(display, target);

        double resultMs = -1;
        if (after == before) {
            std::fprintf(stderr, "probe: rep %d: the result box did not change\n", rep);
            ++failures;
        } else {
            for (std::size_t i = snapshots.size(); i-- > 0;) {
                if (snapshots[i].pixels != after) {
                    break;
                }
                resultMs = snapshots[i].when - clicked;
            }
            if (resultMs < 0) {
                std::fprintf(stderr, "probe: rep %d: no drawing report for the new result\n", rep);
                ++failures;
            }
        }
        std::printf("rep %d popup-mapped %.2f popup-painted %.2f popup-closed %.2f result %.2f\n",
                    rep, mappedMs, paintedMs, popupClosed >= 0 ? popupClosed - clicked : -1,
                    resultMs);
        std::fflush(stdout);
        // Out of the way before the next round.
        move(ox + 5, oy + 5);
        probe::Idle(display, 100, handle);
    }

    double exitMs = -1;
    probe::CloseAndReap(display, target, pid, exitMs);
    XCloseDisplay(display);
    return failures == 0 ? 0 : 1;
}
