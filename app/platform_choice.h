// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace tavrel {

// The desktop the program was started in, as it stands before the
// QApplication exists: the window system the user chose, if any, and the
// displays that the session offers.
struct Session {
    // QT_QPA_PLATFORM, or the value of a -platform argument (which wins);
    // empty when the user chose none.
    std::string chosenPlatform;
    std::string waylandDisplay; // WAYLAND_DISPLAY
    std::string x11Display;     // DISPLAY
};

Session ReadSession(int argc, char** argv);

// The platform list to start Qt on, or empty to leave the choice to Qt.
// In a Wayland session that also runs XWayland the window goes through
// X11: only there can it place itself centred and keep its exact outer
// size. Wayland stays the fallback in case the X server does not answer.
std::string PlatformFor(const Session& session);

// The one line the program prints when it cannot show its window: what is
// missing, and that it needs a graphical session.
std::string NoDisplayLine(const Session& session);

// True when there is no display at all to try: the user chose no platform
// and neither WAYLAND_DISPLAY nor DISPLAY is set (a text console, ssh
// without X forwarding, a build server).
bool LacksAnyDisplay(const Session& session);

// While it lives, a failure of Qt's platform start (which Qt reports as a
// fatal message and an abort) ends the program with NoDisplayLine and
// status 1 instead; Qt's own messages of that start are held back and
// passed on only if the start succeeds. Sets the platform list for Qt and
// takes it out of the environment again when it goes, so that programs
// opened from the window start on the session's own platform.
class PlatformStart {
public:
    explicit PlatformStart(const Session& session);
    ~PlatformStart();
    PlatformStart(const PlatformStart&) = delete;
    PlatformStart& operator=(const PlatformStart&) = delete;

private:
    bool m_setPlatform = false;
};

} // namespace tavrel
