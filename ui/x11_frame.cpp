// SPDX-License-Identifier: GPL-3.0-or-later
#include "x11_frame.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

namespace tavrel {
namespace {

// The X connection that Qt's X11 plug-in holds, or null on any other platform.
xcb_connection_t* Connection() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return nullptr;
    }
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

// The hints of the window manager's that are read or sent here.
struct Atoms {
    xcb_atom_t supported = XCB_ATOM_NONE; // _NET_SUPPORTED
    xcb_atom_t check = XCB_ATOM_NONE;     // _NET_SUPPORTING_WM_CHECK
    xcb_atom_t request = XCB_ATOM_NONE;   // _NET_REQUEST_FRAME_EXTENTS
    xcb_atom_t extents = XCB_ATOM_NONE;   // _NET_FRAME_EXTENTS
};

// Interned once for the program's one connection, in one round trip.
const Atoms& KnownAtoms(xcb_connection_t* connection) {
    static const Atoms atoms = [connection] {
        const char* const names[] = {"_NET_SUPPORTED", "_NET_SUPPORTING_WM_CHECK",
                                     "_NET_REQUEST_FRAME_EXTENTS", "_NET_FRAME_EXTENTS"};
        xcb_intern_atom_cookie_t cookies[4];
        for (int i = 0; i < 4; ++i) {
            cookies[i] = xcb_intern_atom(
                connection, 0, static_cast<std::uint16_t>(std::strlen(names[i])), names[i]);
        }
        xcb_atom_t found[4] = {};
        for (int i = 0; i < 4; ++i) {
            ReplyPtr<xcb_intern_atom_reply_t> reply(
                xcb_intern_atom_reply(connection, cookies[i], nullptr));
            found[i] = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        }
        return Atoms{found[0], found[1], found[2], found[3]};
    }();
    return atoms;
}

// The first window of a property of type WINDOW, or none.
xcb_window_t WindowProperty(xcb_connection_t* connection, xcb_window_t window,
                            xcb_atom_t property) {
    ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, XCB_ATOM_WINDOW, 0, 1),
        nullptr));
    if (reply == nullptr || reply->type != XCB_ATOM_WINDOW || reply->format != 32 ||
        xcb_get_property_value_length(reply.get()) < 4) {
        return XCB_WINDOW_NONE;
    }
    return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
}

// Whether a window manager runs on `root` and takes the request: its check
// window points back at itself (one that has gone may leave its hints
// behind on the root), and the request is among the hints it lists as
// supported. One that does not list it gets no request, and the window
// maps at once: KWin (Plasma 5 and 6) neither lists nor answers it.
bool TakesFrameRequest(xcb_connection_t* connection, xcb_window_t root, const Atoms& atoms) {
    const xcb_window_t check = WindowProperty(connection, root, atoms.check);
    if (check == XCB_WINDOW_NONE || WindowProperty(connection, check, atoms.check) != check) {
        return false;
    }
    ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, root, atoms.supported, XCB_ATOM_ATOM, 0, 4096),
        nullptr));
    if (reply == nullptr || reply->type != XCB_ATOM_ATOM || reply->format != 32) {
        return false;
    }
    const auto* supported = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    return std::find(supported, supported + count, atoms.request) != supported + count;
}

// The window's frame extents as the window manager set them (left, right,
// top, bottom), or nothing while it has set none.
std::optional<QMargins> ReadExtents(xcb_connection_t* connection, xcb_window_t window,
                                    xcb_atom_t extents) {
    ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4),
        nullptr));
    if (reply == nullptr || reply->type != XCB_ATOM_CARDINAL || reply->format != 32 ||
        xcb_get_property_value_length(reply.get()) != 16) {
        return std::nullopt;
    }
    const auto* value = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return QMargins(static_cast<int>(value[0]), static_cast<int>(value[2]),
                    static_cast<int>(value[1]), static_cast<int>(value[3]));
}

} // namespace

std::optional<QMargins> AskFrameExtents(QWindow* window, int waitMs) {
    xcb_connection_t* connection = Connection();
    if (connection == nullptr || window == nullptr || window->handle() == nullptr) {
        return std::nullopt;
    }
    const auto xWindow = static_cast<xcb_window_t>(window->winId());
    const Atoms& atoms = KnownAtoms(connection);
    ReplyPtr<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, xWindow), nullptr));
    if (tree == nullptr || atoms.request == XCB_ATOM_NONE ||
        !TakesFrameRequest(connection, tree->root, atoms)) {
        return std::nullopt;
    }

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = xWindow;
    request.type = atoms.request;
    xcb_send_event(connection, 0, tree->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&request));
    xcb_flush(connection);
    // The answer is a property on the window. Its change arrives as an
    // event too, but the events are Qt's to read; a look at the property
    // costs one short round trip to the server.
    for (;;) {
        if (auto extents = ReadExtents(connection, xWindow, atoms.extents)) {
            // An empty frame for a window that asks for a caption is no
            // answer: mutter, since it draws its frames in a client of its
            // own, answers so before the map and frames the window after it.
            // The likely frame is the better guess then.
            if (extents->isNull()) {
                return std::nullopt;
            }
            return extents;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(250));
    }
}

FrameExtentsWatch::FrameExtentsWatch(QWindow* window, QObject* context,
                                     std::function<void()> changed)
    : m_context(context), m_changed(std::move(changed)) {
    xcb_connection_t* connection = Connection();
    if (connection == nullptr || window == nullptr || window->handle() == nullptr) {
        return;
    }
    m_xWindow = static_cast<unsigned>(window->winId());
    m_atom = KnownAtoms(connection).extents;
    QCoreApplication::instance()->installNativeEventFilter(this);
}

bool FrameExtentsWatch::nativeEventFilter(const QByteArray& eventType, void* message,
                                          qintptr* /*result*/) {
    if (eventType != "xcb_generic_event_t" || m_xWindow == 0) {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) {
        return false;
    }
    const auto* property = static_cast<const xcb_property_notify_event_t*>(message);
    if (property->window == m_xWindow && property->atom == m_atom &&
        property->state == XCB_PROPERTY_NEW_VALUE) {
        QMetaObject::invokeMethod(m_context, m_changed, Qt::QueuedConnection);
    }
    return false;
}

} // namespace tavrel
