// SPDX-License-Identifier: GPL-3.0-or-later
// What a window manager does with a window, seen from outside as the X
// server reports it; the window tests start it before the program.
//
//   map_probe watch TITLE CLASS
//     Follows the top-level window that carries the caption TITLE and the
//     class CLASS (WM_CLASS's second string, which sets the program's window
//     apart from a frame window of the same name). Writes "watching" once it
//     follows new windows, then one line, at once, for each thing that
//     happens to the window, until it is ended:
//       created WxH   the window was made, at that client size
//       mapped WxH    the window was mapped (each time), at that client size
//       size WxH      its client size changed
//     The sizes follow the server's events in their order, so "mapped" is
//     the size the window had when it first showed, whatever came after.
//
//   map_probe framed SECONDS
//     Shows a window of its own and waits until a window manager has framed
//     it (set _NET_FRAME_EXTENTS on it): a window manager that does so is
//     ready for the program. Prints "framed LEFT,RIGHT,TOP,BOTTOM" and ends
//     with 0, or with 1 after SECONDS. Then asks, for a second window not yet
//     mapped, for the frame the window manager will give it
//     (_NET_REQUEST_FRAME_EXTENTS), and prints "answered LEFT,RIGHT,TOP,BOTTOM",
//     or "answered none" when no answer comes within two seconds.

#include "x11_probe.h"

#include <map>
#include <set>

namespace {

std::string WindowClass(Display* display, Window window) {
    XClassHint hint{};
    if (XGetClassHint(display, window, &hint) == 0) {
        return {};
    }
    std::string name = hint.res_class != nullptr ? hint.res_class : "";
    XFree(hint.res_name);
    XFree(hint.res_class);
    return name;
}

int Watch(const std::string& title, const std::string& windowClass) {
    int damageEvent = 0;
    Display* display = probe::OpenDisplayWithDamage(damageEvent);
    const Window root = DefaultRootWindow(display);
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);
    std::printf("watching\n");
    std::fflush(stdout);

    std::map<Window, std::pair<int, int>> sizes;
    Window target = None;
    const auto say = [](const char* what, std::pair<int, int> size) {
        std::printf("%s %dx%d\n", what, size.first, size.second);
        std::fflush(stdout);
    };
    const auto consider = [&](Window window) {
        if (target != None || sizes.count(window) == 0 ||
            probe::WindowName(display, window) != title ||
            WindowClass(display, window) != windowClass) {
            return;
        }
        target = window;
        say("created", sizes[window]);
        if (probe::Viewable(display, window)) {
            say("mapped", sizes[window]);
        }
    };
    probe::Pump(display, 1e300, [&](XEvent& event, double) {
        switch (event.type) {
        case CreateNotify:
            if (event.xcreatewindow.parent == root && !event.xcreatewindow.override_redirect &&
                sizes.count(event.xcreatewindow.window) == 0) {
                const Window window = event.xcreatewindow.window;
                sizes[window] = {event.xcreatewindow.width, event.xcreatewindow.height};
                XSelectInput(display, window, StructureNotifyMask | PropertyChangeMask);
                // Its caption and class may have been set before we selected
                // their changes; its size may have changed too, and the
                // ConfigureNotify for that came before the selection.
                XWindowAttributes attributes{};
                if (XGetWindowAttributes(display, window, &attributes) != 0) {
                    sizes[window] = {attributes.width, attributes.height};
                }
                consider(window);
            }
            break;
        case PropertyNotify:
            if (event.xproperty.atom == XA_WM_NAME || event.xproperty.atom == netName ||
                event.xproperty.atom == XA_WM_CLASS) {
                consider(event.xproperty.window);
            }
            break;
        case ConfigureNotify:
            // Only the window's own report: while it is a child of the
            // root, the root's report of the same change comes too.
            if (event.xconfigure.event == event.xconfigure.window &&
                sizes.count(event.xconfigure.window) != 0) {
                const std::pair<int, int> size{event.xconfigure.width, event.xconfigure.height};
                if (size != sizes[event.xconfigure.window]) {
                    sizes[event.xconfigure.window] = size;
                    if (event.xconfigure.window == target) {
                        say("size", size);
                    }
                }
            }
            break;
        case MapNotify:
            if (event.xmap.event == event.xmap.window && event.xmap.window == target) {
                say("mapped", sizes[target]);
            }
            break;
        default:
            break;
        }
        return false;
    });
    return 0;
}

// The window's _NET_FRAME_EXTENTS as "L,R,T,B", or nothing while it has none.
std::string ExtentsOf(Display* display, Window window, Atom extents) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::string text;
    if (XGetWindowProperty(display, window, extents, 0, 4, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success &&
        data != nullptr && count == 4) {
        const auto* value = reinterpret_cast<const long*>(data);
        text = std::to_string(value[0]) + "," + std::to_string(value[1]) + "," +
               std::to_string(value[2]) + "," + std::to_string(value[3]);
    }
    if (data != nullptr) {
        XFree(data);
    }
    return text;
}

// What the window manager answers, before the map, when a window asks what
// frame it will get.
void AskBeforeMap(Display* display, Atom extents) {
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 120, 80, 0,
                                              0, WhitePixel(display, DefaultScreen(display)));
    XStoreName(display, window, "map_probe request");
    XSelectInput(display, window, PropertyChangeMask);
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = window;
    request.xclient.message_type = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
    request.xclient.format = 32;
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureNotifyMask | SubstructureRedirectMask, &request);
    XSync(display, False);
    std::string answer = ExtentsOf(display, window, extents);
    if (answer.empty()) {
        probe::Pump(display, probe::NowMs() + 2000, [&](XEvent& event, double) {
            if (event.type == PropertyNotify && event.xproperty.window == window &&
                event.xproperty.atom == extents) {
                answer = ExtentsOf(display, window, extents);
            }
            return !answer.empty();
        });
    }
    std::printf("answered %s\n", answer.empty() ? "none" : answer.c_str());
    XDestroyWindow(display, window);
}

int Framed(double seconds) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        probe::Fail("cannot open the X display");
    }
    const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 120, 80, 0,
                                              0, WhitePixel(display, DefaultScreen(display)));
    XStoreName(display, window, "map_probe");
    XSelectInput(display, window, PropertyChangeMask);
    XMapWindow(display, window);
    XSync(display, False);
    int status = 1;
    probe::Pump(display, probe::NowMs() + seconds * 1000, [&](XEvent& event, double) {
        if (event.type != PropertyNotify || event.xproperty.atom != extents) {
            return false;
        }
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, window, extents, 0, 4, False, XA_CARDINAL, &type, &format,
                               &count, &after, &data) == Success &&
            data != nullptr && count == 4) {
            const auto* value = reinterpret_cast<const long*>(data);
            std::printf("framed %ld,%ld,%ld,%ld\n", value[0], value[1], value[2], value[3]);
            status = 0;
        }
        if (data != nullptr) {
            XFree(data);
        }
        return status == 0;
    });
    XDestroyWindow(display, window);
    if (status == 0) {
        AskBeforeMap(display, extents);
    }
    XCloseDisplay(display);
    return status;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "watch") == 0) {
        return Watch(argv[2], argv[3]);
    }
    if (argc == 3 && std::strcmp(argv[1], "framed") == 0) {
        return Framed(std::atof(argv[2]));
    }
    std::fprintf(stderr, "usage: map_probe watch TITLE CLASS | map_probe framed SECONDS\n");
    return 2;
}
