// SPDX-License-Identifier: GPL-3.0-or-later
#include "wayland_toplevel.h"

#include <QtGlobal>

// Qt 6.8's xdg-shell plug-in declares the window geometry, the caption it
// draws included, as the toplevel's minimum and maximum size, and then no
// compositor offers the window a larger state (seen in weston 14 with Qt
// 6.8.2, its caption's maximize button included); Qt 6.4 declared the
// client size alone. So the requests below are sent only with Qt before
// 6.8, where no public API reaches a window's xdg_toplevel (the private
// platform interface does).
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)

namespace tavrel {

bool DeclareFixedWindowGeometry(QWindow* /*window*/, QSize /*windowGeometry*/) {
    return false;
}

bool WithdrawStates(QWindow* /*window*/, Qt::WindowStates /*states*/) {
    return false;
}

} // namespace tavrel

#else

#include <QGuiApplication>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#if __has_include(<dlfcn.h>)
#include <dlfcn.h>
#define TAVREL_HAS_DLOPEN 1
#endif

#include <cstdint>
#include <cstring>

namespace tavrel {
namespace {

// libwayland-client's entry points, taken from the copy that Qt's Wayland
// plug-in has loaded: the program itself does not link it, so that it
// starts on X11 without it.
struct WaylandClient {
    using MarshalFlags = void* (*)(void* proxy, std::uint32_t opcode, const void* interface,
                                   std::uint32_t version, std::uint32_t flags, ...);
    using GetVersion = std::uint32_t (*)(void* proxy);
    using GetClass = const char* (*)(void* proxy);
    MarshalFlags marshalFlags = nullptr;
    GetVersion getVersion = nullptr;
    GetClass getClass = nullptr;
};

const WaylandClient* LoadedWaylandClient() {
    static const WaylandClient client = [] {
        WaylandClient found;
#ifdef TAVREL_HAS_DLOPEN
        void* library = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_NOLOAD);
        if (library != nullptr) {
            found.marshalFlags = reinterpret_cast<WaylandClient::MarshalFlags>(
                dlsym(library, "wl_proxy_marshal_flags"));
            found.getVersion =
                reinterpret_cast<WaylandClient::GetVersion>(dlsym(library, "wl_proxy_get_version"));
            found.getClass =
                reinterpret_cast<WaylandClient::GetClass>(dlsym(library, "wl_proxy_get_class"));
        }
#endif
        return found;
    }();
    const bool complete = client.marshalFlags != nullptr && client.getVersion != nullptr &&
                          client.getClass != nullptr;
    return complete ? &client : nullptr;
}

// Request numbers, in the order the protocols define their requests.
constexpr std::uint32_t kToplevelSetMaxSize = 7;
constexpr std::uint32_t kToplevelSetMinSize = 8;
constexpr std::uint32_t kToplevelUnsetMaximized = 10;
constexpr std::uint32_t kToplevelUnsetFullscreen = 12;
constexpr std::uint32_t kSurfaceCommit = 6;

// The window's proxy of the given Wayland interface, or null.
void* Proxy(const WaylandClient& client, QWindow* window, const char* resource,
            const char* interface) {
    if (window == nullptr || window->handle() == nullptr ||
        !QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        return nullptr;
    }
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    void* proxy = native != nullptr ? native->nativeResourceForWindow(resource, window) : nullptr;
    if (proxy == nullptr || std::strcmp(client.getClass(proxy), interface) != 0) {
        return nullptr;
    }
    return proxy;
}

void Send(const WaylandClient& client, void* proxy, std::uint32_t opcode) {
    client.marshalFlags(proxy, opcode, nullptr, client.getVersion(proxy), 0);
}

void Send(const WaylandClient& client, void* proxy, std::uint32_t opcode, QSize size) {
    client.marshalFlags(proxy, opcode, nullptr, client.getVersion(proxy), 0,
                        static_cast<std::int32_t>(size.width()),
                        static_cast<std::int32_t>(size.height()));
}

} // namespace

bool DeclareFixedWindowGeometry(QWindow* window, QSize windowGeometry) {
    const WaylandClient* client = LoadedWaylandClient();
    if (client == nullptr) {
        return false;
    }
    void* toplevel = Proxy(*client, window, "xdg_toplevel", "xdg_toplevel");
    void* surface = Proxy(*client, window, "surface", "wl_surface");
    if (toplevel == nullptr || surface == nullptr) {
        return false;
    }
    // Both sizes are double-buffered state: the commit makes them current.
    Send(*client, toplevel, kToplevelSetMaxSize, windowGeometry);
    Send(*client, toplevel, kToplevelSetMinSize, windowGeometry);
    Send(*client, surface, kSurfaceCommit);
    return true;
}

bool WithdrawStates(QWindow* window, Qt::WindowStates states) {
    const WaylandClient* client = LoadedWaylandClient();
    if (client == nullptr) {
        return false;
    }
    void* toplevel = Proxy(*client, window, "xdg_toplevel", "xdg_toplevel");
    if (toplevel == nullptr) {
        return false;
    }
    if (states.testFlag(Qt::WindowMaximized)) {
        Send(*client, toplevel, kToplevelUnsetMaximized);
    }
    if (states.testFlag(Qt::WindowFullScreen)) {
        Send(*client, toplevel, kToplevelUnsetFullscreen);
    }
    return true;
}

} // namespace tavrel

#endif
