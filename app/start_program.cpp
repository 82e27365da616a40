// SPDX-License-Identifier: GPL-3.0-or-later
#include "start_program.h"

#include "band_color_table.h"
#include "desktop_zoom.h"
#include "main_window.h"
#include "platform_choice.h"
#include "wire_main_window.h"

#include <QApplication>

#include <cstdio>
#include <optional>

namespace tavrel {

int StartProgram(int& argc, char** argv) {
    const Session session = ReadSession(argc, argv);
    if (LacksAnyDisplay(session)) {
        std::fprintf(stderr, "%s\n", NoDisplayLine(session).c_str());
        return 1;
    }
    std::optional<PlatformStart> platformStart(std::in_place, session);
    QApplication application(argc, argv);
    platformStart.reset();
    QApplication::setApplicationName(QStringLiteral("Tavrel"));
    QApplication::setApplicationVersion(QStringLiteral(TAVREL_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("io.github.tavrel.Tavrel"));

    // Before the window exists: it is made at the zoom of the desktop's text.
    ZoomWithDesktopText();

    CreateBandColorTable();
    // Post routines run when the application object goes, after the loop.
    qAddPostRoutine(ReleaseBandColorTable);

    MainWindow window(WireMainWindow);
    window.ShowCentred();
    QApplication::exec();
    return 0;
}

} // namespace tavrel
