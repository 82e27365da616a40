// SPDX-License-Identifier: GPL-3.0-or-later
#include "start_program.h"

#include "band_color_table.h"
#include "main_window.h"
#include "screen_reader_names.h"

#include <windows.h>
#include <commctrl.h>

#include <cstdlib>

namespace tavrel::win32 {
namespace {

// Runs once the window exists, before the message loop: the table gets its
// colours. Every band and every colour item already reaches its one
// handler, which asks for the source of each event.
void WireMainWindow(MainWindow&) {
    FillBandColorTable();
}

void ReleaseAtExit() {
    StopDescribing();
    ReleaseBandColorTable();
}

} // namespace

int StartProgram() {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_LINK_CLASS};
    InitCommonControlsEx(&controls);
    CreateBandColorTable();
    std::atexit(ReleaseAtExit);

    HINSTANCE instance = GetModuleHandleW(nullptr);
    MainWindow window;
    if (!MainWindow::RegisterClasses(instance) || !window.Create(instance, WireMainWindow)) {
        MessageBoxW(nullptr, L"无法创建主窗口。", L"Tavrelv1.2", MB_ICONERROR | MB_OK);
        return 1;
    }
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!window.PreTranslate(message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return 0;
}

} // namespace tavrel::win32
