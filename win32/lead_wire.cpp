// SPDX-License-Identifier: GPL-3.0-or-later
#include "lead_wire.h"

#include "control_ids.h"
#include "drawn_control.h"
#include "dpi_scale.h"
#include "gdi_object.h"
#include "system_look.h"
#include "window_layout.h"

namespace tavrel::win32 {
namespace {

void PaintWire(HWND wire, HDC dc) {
    // The design's rows, each spread over the device rows it covers at
    // this DPI, edge to edge so that no seam shows between rows.
    const DpiScale scale{GetDpiForWindow(wire)};
    const int rows = design::Design(design::Control::LeadWire).place.height;
    RECT client;
    GetClientRect(wire, &client);
    for (int y = 0; y < rows; ++y) {
        const RECT row{client.left, scale(y), client.right, scale(y + 1)};
        GdiObject<HBRUSH> fill(CreateSolidBrush(ToColorRef(design::LeadWireRow(y, rows))));
        FillRect(dc, &row, fill.get());
    }
}

LRESULT CALLBACK WireProc(HWND wire, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        return PaintDrawnControl(wire, PaintWire);
    case WM_ERASEBKGND:
        return 1;
    default:
        return DefWindowProcW(wire, message, wParam, lParam);
    }
}

} // namespace

void RegisterLeadWireClass(HINSTANCE instance) {
    RegisterDrawnClass(instance, kLeadWireClass, WireProc);
}

} // namespace tavrel::win32
