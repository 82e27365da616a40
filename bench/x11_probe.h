// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Small Xlib pieces shared by the start-up and interaction probes: a
// monotonic clock, starting and ending the program under test, reading a
// window's caption, and pumping X events until a condition or a deadline.
// The probes see the program only from outside, as the X server does, so the
// same probe measures the calculator and the bare Qt floor alike.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace probe {

inline double NowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

[[noreturn]] inline void Fail(const char* what) {
    std::fprintf(stderr, "probe: %s\n", what);
    std::exit(2);
}

// Windows come and go while we watch them (Qt's helper windows, the pop-up
// destroyed after each choice); a request on a window that has just gone is
// not an error for us.
inline int IgnoreGoneWindows(Display*, XErrorEvent*) { return 0; }

// The caption as the window manager shows it: _NET_WM_NAME (UTF-8) first,
// then WM_NAME of any encoding, as raw bytes.
// The X display, with errors about windows that have gone ignored, and the
// DAMAGE extension's event base, which both probes time paints with.
inline Display* OpenDisplayWithDamage(int& damageEvent) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        Fail("cannot open the X display");
    }
    XSetErrorHandler(IgnoreGoneWindows);
    int damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        Fail("the X server has no DAMAGE extension");
    }
    return display;
}

inline std::string WindowName(Display* display, Window window) {
    static const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    for (const Atom property : {netName, static_cast<Atom>(XA_WM_NAME)}) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, window, property, 0, 1024, False, AnyPropertyType, &type,
                               &format, &count, &after, &data) == Success &&
            data != nullptr) {
            std::string name(reinterpret_cast<char*>(data), count);
            XFree(data);
            if (type != None) {
                return name;
            }
        }
    }
    return {};
}

inline bool Viewable(Display* display, Window window) {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display, window, &attributes) != 0 &&
           attributes.map_state == IsViewable;
}

// Runs `handle` for every X event until it returns true or `deadline` (a
// NowMs() time) passes; returns whether `handle` said done. The handler gets
// the time the event was taken from the connection.
inline bool Pump(Display* display, double deadline,
                 const std::function<bool(XEvent&, double)>& handle) {
    const int fd = ConnectionNumber(display);
    for (;;) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (handle(event, NowMs())) {
                return true;
            }
        }
        const double left = deadline - NowMs();
        if (left <= 0) {
            return false;
        }
        pollfd pfd{fd, POLLIN, 0};
        // Wake at least every millisecond so deadlines are kept closely.
        poll(&pfd, 1, left < 1 ? 1 : static_cast<int>(left < 1000 ? left : 1000));
    }
}

// Processes events for `ms` milliseconds, handing each to `handle`.
inline void Idle(Display* display, double ms, const std::function<void(XEvent&, double)>& handle) {
    Pump(display, NowMs() + ms, [&](XEvent& e, double t) {
        handle(e, t);
        return false;
    });
}

// The pixels of a rectangle of a window, as the X server holds them now;
// empty when the window is gone.
inline std::vector<char> GrabPixels(Display* display, Window window, int x, int y,
                                    unsigned width, unsigned height) {
    XImage* image = XGetImage(display, window, x, y, width, height, AllPlanes, ZPixmap);
    if (image == nullptr) {
        return {};
    }
    std::vector<char> pixels(image->data,
                             image->data + static_cast<std::size_t>(image->bytes_per_line) *
                                               static_cast<std::size_t>(image->height));
    XDestroyImage(image);
    return pixels;
}

// Starts the program; the X connection of the probe is not inherited.
inline pid_t Launch(Display* display, char** argv) {
    fcntl(ConnectionNumber(display), F_SETFD, FD_CLOEXEC);
    const pid_t pid = fork();
    if (pid < 0) {
        Fail("fork failed");
    }
    if (pid == 0) {
        execvp(argv[0], argv);
        std::perror(argv[0]);
        _exit(127);
    }
    return pid;
}

// Peak resident set so far, in kB, from /proc (VmHWM), or -1.
inline long PeakRssKb(pid_t pid) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/status", static_cast<int>(pid));
    FILE* file = std::fopen(path, "r");
    if (file == nullptr) {
        return -1;
    }
    long kb = -1;
    char line[256];
    while (std::fgets(line, sizeof line, file) != nullptr) {
        if (std::strncmp(line, "VmHWM:", 6) == 0) {
            kb = std::strtol(line + 6, nullptr, 10);
        }
    }
    std::fclose(file);
    return kb;
}

// Time the program's threads have spent on a CPU so far, in ms, from the
// scheduler's own accounts (/proc/PID/task/*/schedstat, nanoseconds), or -1.
// Unlike wall time it hardly changes when other work shares the machine.
inline double CpuMs(pid_t pid) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/task", static_cast<int>(pid));
    DIR* tasks = opendir(path);
    if (tasks == nullptr) {
        return -1;
    }
    double ns = 0;
    while (const dirent* entry = readdir(tasks)) {
        if (entry->d_name[0] == '.') {
            continue;
        }
        const std::string stat = std::string(path) + "/" + entry->d_name + "/schedstat";
        if (FILE* file = std::fopen(stat.c_str(), "r")) {
            unsigned long long onCpu = 0;
            if (std::fscanf(file, "%llu", &onCpu) == 1) {
                ns += static_cast<double>(onCpu);
            }
            std::fclose(file);
        }
    }
    closedir(tasks);
    return ns / 1e6;
}

// Asks the window to close as its close button does (WM_DELETE_WINDOW), and
// waits up to five seconds for the program to end before killing it. Returns
// the program's whole-life peak resident set in kB (ru_maxrss) and sets
// `exitMs` to the time from the request to the program's end.
inline long CloseAndReap(Display* display, Window window, pid_t pid, double& exitMs) {
    const double asked = NowMs();
    if (window != None) {
        XEvent message{};
        message.xclient.type = ClientMessage;
        message.xclient.window = window;
        message.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        message.xclient.format = 32;
        message.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
        message.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, window, False, NoEventMask, &message);
        XFlush(display);
    }
    int status = 0;
    rusage usage{};
    for (;;) {
        const pid_t done = wait4(pid, &status, WNOHANG, &usage);
        if (done == pid) {
            break;
        }
        if (NowMs() - asked > 5000 || window == None) {
            kill(pid, SIGKILL);
            wait4(pid, &status, 0, &usage);
            exitMs = -1;
            return usage.ru_maxrss;
        }
        usleep(500);
    }
    exitMs = NowMs() - asked;
    return usage.ru_maxrss;
}

} // namespace probe
