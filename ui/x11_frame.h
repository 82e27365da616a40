// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractNativeEventFilter>
#include <QMargins>

#include <functional>
#include <optional>

class QObject;
class QWindow;

namespace tavrel {

// The frame that an X11 window manager puts round a window, asked for and
// watched through the window manager's own hints (_NET_FRAME_EXTENTS), in
// the window system's device pixels. Everything here does nothing on any
// other platform.

// Asks the window manager for the frame it will give `window`, which has
// been created but not mapped yet (_NET_REQUEST_FRAME_EXTENTS), and waits up
// to `waitMs` milliseconds for the answer. Nothing when the platform is not
// X11, when no window manager runs or it does not take the request, or when
// it has not answered in time.
std::optional<QMargins> AskFrameExtents(QWindow* window, int waitMs);

// Runs `changed` in `context`, queued, whenever the window manager sets the
// frame extents of `window`: when it answers AskFrameExtents, when it frames
// the window, and again whenever it changes the frame, however late. By
// then Qt has taken in the new frame too.
class FrameExtentsWatch : public QAbstractNativeEventFilter {
public:
    FrameExtentsWatch(QWindow* window, QObject* context, std::function<void()> changed);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    QObject* m_context;
    unsigned m_xWindow = 0;
    unsigned m_atom = 0;
    std::function<void()> m_changed;
};

} // namespace tavrel
