// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the controls that the program draws itself (the group box, the
// body, the bands and the wire) have in common: their window class and
// their painting.

#include <windows.h>

namespace tavrel::win32 {

// Registers the class `name` of a drawn control: the arrow cursor, no
// background brush (the control paints all of itself, so nothing flickers
// in the system's colour first), and `extraBytes` of its own per window.
inline void RegisterDrawnClass(HINSTANCE instance, const wchar_t* name, WNDPROC proc,
                               int extraBytes = 0) {
    WNDCLASSEXW type{};
    type.cbSize = sizeof type;
    type.lpfnWndProc = proc;
    type.hInstance = instance;
    type.cbWndExtra = extraBytes;
    type.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    type.lpszClassName = name;
    RegisterClassExW(&type);
}

// WM_PAINT of a drawn control: `paint(control, dc)` between BeginPaint and
// EndPaint.
template <typename Paint>
LRESULT PaintDrawnControl(HWND control, Paint paint) {
    PAINTSTRUCT area;
    HDC dc = BeginPaint(control, &area);
    paint(control, dc);
    EndPaint(control, &area);
    return 0;
}

} // namespace tavrel::win32
