// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform_choice.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace tavrel {
namespace {

// Returns the variable's value, or an empty string when it is unset, so an unset variable and one
// set to the empty string read the same to every caller here.
std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

// Renders one variable for the failure line, for example "DISPLAY=:0" when set and "DISPLAY unset"
// when empty.
std::string Shown(const char* name, const std::string& value) {
    return std::string(name) + (value.empty() ? " unset" : "=" + value);
}

// What Qt said while its platform started, held until the start has
// succeeded (then passed on) or failed (then replaced by one line).
struct HeldMessage {
    QtMsgType type;
    // The context's C strings are kept as copies, with "" standing for a null pointer; the
    // destructor turns "" back into a null pointer when it replays the message.
    std::string category;
    std::string file;
    std::string function;
    int line;
    QString text;
};

// The handler is a plain function pointer with no object, so the state it shares with
// PlatformStart's constructor and destructor lives in these globals.
QtMessageHandler g_previousHandler = nullptr;
std::vector<HeldMessage> g_heldMessages;
std::string g_failureLine;

void HoldStartMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        // While the application object is made, Qt's only fatal message is
        // that no platform plug-in could open its display; it would abort.
        std::fprintf(stderr, "%s\n", g_failureLine.c_str());
        std::fflush(stderr);
        // std::_Exit ends the process at once with status 1, without destructors or exit handlers,
        // so the abort that would follow the fatal message never happens.
        std::_Exit(1);
    }
    // Every other message is kept in arrival order, to be replayed by the destructor once the
    // start has succeeded.
    g_heldMessages.push_back({type, context.category ? context.category : "",
                              context.file ? context.file : "",
                              context.function ? context.function : "", context.line, text});
}

} // namespace

Session ReadSession(int argc, char** argv) {
    Session session;
    session.chosenPlatform = Variable("QT_QPA_PLATFORM");
    // Qt takes "-platform name" and "--platform name"; the last one wins.
    for (int i = 1; i + 1 < argc; ++i) {
        // The loop stops one short of argc, so a trailing "-platform" with no name after it is
        // ignored; "-platform wayland --platform xcb" leaves "xcb", which also overrides
        // QT_QPA_PLATFORM.
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) {
            session.chosenPlatform = argv[i + 1];
        }
    }
    session.waylandDisplay = Variable("WAYLAND_DISPLAY");
    session.x11Display = Variable("DISPLAY");
    return session;
}

std::string PlatformFor(const Session& session) {
    // Only when the user chose nothing and both displays are offered; with a single display, or
    // with any explicit choice, Qt decides alone.
    if (session.chosenPlatform.empty() && !session.waylandDisplay.empty() &&
        !session.x11Display.empty()) {
        return "xcb;wayland";
    }
    return {};
}

bool LacksAnyDisplay(const Session& session) {
    return session.chosenPlatform.empty() && session.waylandDisplay.empty() &&
           session.x11Display.empty();
}

std::string NoDisplayLine(const Session& session) {
    std::string missing;
    if (LacksAnyDisplay(session)) {
        missing = "no display: neither WAYLAND_DISPLAY nor DISPLAY is set";
    } else {
        // Names the platform the user chose, or otherwise the list PlatformFor would set, which
        // may be empty and is then left out of the line.
        const std::string platform =
            session.chosenPlatform.empty() ? PlatformFor(session) : session.chosenPlatform;
        // Example: no choice, WAYLAND_DISPLAY=wayland-0 and DISPLAY=:0 give "cannot open a display
        // (platform xcb;wayland, WAYLAND_DISPLAY=wayland-0, DISPLAY=:0)".
        missing = "cannot open a display (" +
                  (platform.empty() ? std::string() : "platform " + platform + ", ") +
                  Shown("WAYLAND_DISPLAY", session.waylandDisplay) + ", " +
                  Shown("DISPLAY", session.x11Display) + ")";
    }
    return "tavrel: " + missing + "; it needs a graphical session (X11 or Wayland)";
}

PlatformStart::PlatformStart(const Session& session) {
    const std::string platform = PlatformFor(session);
    if (!platform.empty()) {
        // Has to happen before QApplication is constructed, because Qt reads this variable while
        // it starts its platform.
        qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(platform));
        m_setPlatform = true;
    }
    // Drops messages left over from an earlier PlatformStart.
    g_heldMessages.clear();
    // Built before the handler is installed, so the fatal path only has to print a finished
    // string.
    g_failureLine = NoDisplayLine(session);
    // The previous handler is kept so the destructor can put it back.
    g_previousHandler = qInstallMessageHandler(HoldStartMessage);
}

PlatformStart::~PlatformStart() {
    // Restored before the replay, so the held messages reach the previous handler through
    // qt_message_output instead of being held a second time.
    qInstallMessageHandler(g_previousHandler);
    for (const HeldMessage& held : g_heldMessages) {
        const QMessageLogContext context(held.file.empty() ? nullptr : held.file.c_str(), held.line,
                                         held.function.empty() ? nullptr : held.function.c_str(),
                                         held.category.empty() ? nullptr : held.category.c_str());
        qt_message_output(held.type, context, held.text);
    }
    g_heldMessages.clear();
    if (m_setPlatform) {
        // Removed only when this object set it; a platform the user chose, in the environment or
        // by argument, is left alone.
        qunsetenv("QT_QPA_PLATFORM");
    }
}

} // namespace tavrel
