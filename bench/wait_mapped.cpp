// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up probe: runs a program once and reports, as the X server sees it,
// how long after exec its top-level window with the given caption became
// viewable (mapped, frame included) and first painted, and how much memory the
// program used at its peak.
//
//   wait_mapped [--hwm-at MS] TITLE PROGRAM [ARGS...]
//
// Prints one line:
//   "mapped MS painted MS hwm KB maxrss KB exit MS resizes N cpu-mapped MS cpu-painted MS
//    first-complete 0|1"
//   mapped  exec to the window being viewable: the client and the frame the
//           window manager put round it are both mapped (MapNotify);
//   painted exec to the first drawing into the window after that (a DAMAGE
//           report on the client window: Qt has put its first frame there);
//   hwm     VmHWM of the program at the given time after exec (default
//           1000 ms), just before it is asked to close: its peak memory in
//           its first second, the start-up and first paint included;
//   maxrss  the program's whole-life peak resident set (wait4), close included;
//   exit    from the close request (WM_DELETE_WINDOW, as the close button
//           sends) to the program's end;
//   resizes size changes of the client window after it was mapped;
//   cpu-*   CPU time the program's threads had used by the time it was mapped
//           and painted: what the start-up costs, nearly free of the noise
//           that other work on the machine adds to wall times;
//   first-complete  1 when the window's pixels at its first paint equal its
//           pixels just before it is closed: the first frame was already the
//           whole window, not a part of it filled in later.
// The clock starts just before fork(), so process creation, the dynamic
// loader, Qt's set-up and the program's own start-up are all inside it.

#include "x11_probe.h"

#include <X11/extensions/Xdamage.h>

#include <set>

int main(int argc, char** argv) {
    double hwmAt = 1000;
    int arg = 1;
    if (arg + 1 < argc && std::strcmp(argv[arg], "--hwm-at") == 0) {
        hwmAt = std::atof(argv[arg + 1]);
        arg += 2;
    }
    if (argc - arg < 2) {
        std::fprintf(stderr, "usage: wait_mapped [--hwm-at MS] TITLE PROGRAM [ARGS...]\n");
        return 2;
    }
    const std::string title = argv[arg];
    char** command = argv + arg + 1;

    int damageEvent = 0;
    Display* display = probe::OpenDisplayWithDamage(damageEvent);
    const Window root = DefaultRootWindow(display);
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    // New top-levels (the program's and the window manager's frames) show up
    // as CreateNotify on the root; frames being mapped as MapNotify there.
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const double start = probe::NowMs();
    const pid_t pid = probe::Launch(display, command);

    Window target = None;
    Damage damage = 0;
    double mapped = -1;
    double painted = -1;
    double cpuMapped = -1;
    double cpuPainted = -1;
    int width = 0;
    int height = 0;
    int resizes = 0;
    std::vector<char> firstFrame;
    std::set<Window> watched;

    const auto consider = [&](Window window) {
        if (target != None || probe::WindowName(display, window) != title) {
            return;
        }
        target = window;
        damage = XDamageCreate(display, target, XDamageReportNonEmpty);
    };
    const auto checkViewable = [&](double when) {
        if (target != None && mapped < 0 && probe::Viewable(display, target)) {
            mapped = when;
            cpuMapped = probe::CpuMs(pid);
            XWindowAttributes attributes{};
            XGetWindowAttributes(display, target, &attributes);
            width = attributes.width;
            height = attributes.height;
        }
    };
    const auto handle = [&](XEvent& event, double when) {
        switch (event.type) {
        case CreateNotify:
            if (event.xcreatewindow.parent == root && !event.xcreatewindow.override_redirect &&
                watched.insert(event.xcreatewindow.window).second) {
                XSelectInput(display, event.xcreatewindow.window,
                             StructureNotifyMask | PropertyChangeMask);
                // The caption may have been set before we selected its changes.
                consider(event.xcreatewindow.window);
                checkViewable(when);
            }
            break;
        case PropertyNotify:
            if (event.xproperty.atom == XA_WM_NAME || event.xproperty.atom == netName) {
                consider(event.xproperty.window);
                checkViewable(when);
            }
            break;
        case MapNotify:
            checkViewable(when);
            break;
        case ConfigureNotify:
            if (event.xconfigure.window == target && mapped >= 0 &&
                (event.xconfigure.width != width || event.xconfigure.height != height)) {
                width = event.xconfigure.width;
                height = event.xconfigure.height;
                ++resizes;
            }
            break;
        default:
            if (event.type == damageEvent + XDamageNotify) {
                const auto& notify = reinterpret_cast<XDamageNotifyEvent&>(event);
                if (notify.damage == damage) {
                    if (mapped >= 0 && painted < 0) {
                        painted = when;
                        cpuPainted = probe::CpuMs(pid);
                        firstFrame = probe::GrabPixels(display, target, 0, 0, width, height);
                    }
                    XDamageSubtract(display, damage, None, None);
                }
            }
            break;
        }
    };

    probe::Pump(display, start + 30000, [&](XEvent& event, double when) {
        handle(event, when);
        return painted >= 0;
    });
    if (painted < 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        probe::Fail(target == None ? "no window with that caption appeared"
                                   : "the window was not mapped and painted in time");
    }
    probe::Idle(display, start + hwmAt - probe::NowMs(), handle);
    const long hwm = probe::PeakRssKb(pid);
    const bool firstComplete =
        !firstFrame.empty() &&
        probe::GrabPixels(display, target, 0, 0, width, height) == firstFrame;
    double exitMs = -1;
    const long maxrss = probe::CloseAndReap(display, target, pid, exitMs);
    std::printf("mapped %.2f painted %.2f hwm %ld maxrss %ld exit %.2f resizes %d "
                "cpu-mapped %.2f cpu-painted %.2f first-complete %d\n",
                mapped - start, painted - start, hwm, maxrss, exitMs, resizes, cpuMapped,
                cpuPainted, firstComplete ? 1 : 0);
    XCloseDisplay(display);
    return 0;
}
