#include "start_program.h"

#include "band_color_table.h"
#include "main_window.h"
#include "wire_main_window.h"

#include <QApplication>

namespace tavrel {

int StartProgram(int& argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavrel"));
    QApplication::setApplicationVersion(QStringLiteral("1.2"));
    QApplication::setDesktopFileName(QStringLiteral("io.github.tavrel.Tavrel"));

    CreateBandColorTable();
    // Post routines run when the application object goes, after the loop.
    qAddPostRoutine(ReleaseBandColorTable);

    MainWindow window(WireMainWindow);
    window.ShowCentred();
    QApplication::exec();
    return 0;
}

} // namespace tavrel
