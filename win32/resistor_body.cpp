// SPDX-License-Identifier: GPL-3.0-or-later
#include "resistor_body.h"

#include "control_ids.h"
#include "drawn_control.h"
#include "dpi_scale.h"
#include "screen_reader_names.h"
#include "system_look.h"
#include "window_layout.h"

namespace tavrel::win32 {
namespace {

void PaintBody(HWND body, HDC dc) {
    const DpiScale scale{GetDpiForWindow(body)};
    RECT client;
    GetClientRect(body, &client);
    GdiObject<HBRUSH> fill(CreateSolidBrush(ToColorRef(design::kBodyColour)));
    FillRect(dc, &client, fill.get());

    // The corners are quarters of an ellipse a fifth of the design's width
    // wide and a fifth of its height high (51 x 14), scaled like the rest;
    // the pen stays inside the rectangle at any thickness.
    const design::Place& place = design::Design(design::Control::Body).place;
    GdiObject<HPEN> pen(CreatePen(PS_INSIDEFRAME, scale(1), ToColorRef(design::kBodyOutline)));
    Selected penIn(dc, pen.get());
    Selected noFill(dc, GetStockObject(NULL_BRUSH));
    RoundRect(dc, client.left, client.top, client.right, client.bottom, scale(place.width / 5),
              scale(place.height / 5));
}

LRESULT CALLBACK BodyProc(HWND body, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        return PaintDrawnControl(body, PaintBody);
    case WM_ERASEBKGND:
        return 1;
    case WM_GETOBJECT:
        DescribeBandsOnRequest(GetAncestor(body, GA_ROOT));
        break;
    default:
        break;
    }
    return DefWindowProcW(body, message, wParam, lParam);
}

} // namespace

void RegisterBodyClass(HINSTANCE instance) {
    RegisterDrawnClass(instance, kBodyClass, BodyProc);
}

} // namespace tavrel::win32
