// SPDX-License-Identifier: GPL-3.0-or-later
#include "band_box.h"

#include "control_ids.h"
#include "drawn_control.h"
#include "screen_reader_names.h"
#include "system_look.h"

namespace tavrel::win32 {
namespace {

// Byte offset of the colour in the band's extra bytes, of which RegisterBandClass reserves one
// LONG.
constexpr int kColourSlot = 0;

// kNoColor paints in the face colour; other values keep only their low three bytes, so 0x01FF0000
// paints as 0x00FF0000.
COLORREF PaintedColour(BandColor colour) {
    if (colour == kNoColor) {
        return FaceColour();
    }
    // BandColor is laid out as COLORREF is: 0x00BBGGRR.
    return static_cast<COLORREF>(colour) & 0x00FFFFFFu;
}

LRESULT CALLBACK BandProc(HWND band, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(band, &paint);
        RECT client;
        GetClientRect(band, &client);
        // A new brush per paint, deleted when the case's scope ends.
        GdiObject<HBRUSH> fill(CreateSolidBrush(PaintedColour(BandColour(band))));
        FillRect(dc, &client, fill.get());
        EndPaint(band, &paint);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1; // WM_PAINT fills every pixel
    // Sent to the root, not to the parent body; the main window treats code kBandPressed with an
    // id from kFirstBandId to kFirstBandId + 4 and a non-null source as a press.
    case WM_LBUTTONDOWN:
        // The main window asks for the source of the press: this band.
        SendMessageW(GetAncestor(band, GA_ROOT), WM_COMMAND,
                     MAKEWPARAM(GetDlgCtrlID(band), kBandPressed),
                     reinterpret_cast<LPARAM>(band));
        return 0;
    // The main window's describer runs first; the message then falls through to DefWindowProcW.
    case WM_GETOBJECT:
        DescribeBandsOnRequest(GetAncestor(band, GA_ROOT));
        break;
    default:
        break;
    }
    return DefWindowProcW(band, message, wParam, lParam);
}

} // namespace

void RegisterBandClass(HINSTANCE instance) {
    RegisterDrawnClass(instance, kBandClass, BandProc, sizeof(LONG));
}

HWND CreateBand(HWND body, int number, BandColor colour) {
    // Zero-sized until PlaceControls moves it; band 3 gets id kFirstBandId + 2.
    HWND band = CreateWindowExW(0, kBandClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, body,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstBandId + number - 1)),
                                GetModuleHandleW(nullptr), nullptr);
    SetWindowLongW(band, kColourSlot, colour);
    return band;
}

void SetBandColour(HWND band, BandColor colour) {
    SetWindowLongW(band, kColourSlot, colour);
    // No erase is needed, since WM_PAINT covers the whole client area.
    InvalidateRect(band, nullptr, FALSE);
}

BandColor BandColour(HWND band) {
    return static_cast<BandColor>(GetWindowLongW(band, kColourSlot));
}

} // namespace tavrel::win32

namespace tavrel::win32 {

Bands BandsOf(HWND mainWindow) {
    Bands bands;
    HWND body = GetDlgItem(GetDlgItem(mainWindow, kGroupBoxId), kBodyId);
    for (int number = 1; number <= 5; ++number) {
        bands.band[number - 1] = GetDlgItem(body, kFirstBandId + number - 1);
    }
    return bands;
}

bool IsBandShown(HWND band) {
    return (GetWindowLongW(band, GWL_STYLE) & WS_VISIBLE) != 0;
}

// Counts the shown bands whose left screen edge lies strictly further left: for example, if band 3
// is hidden and bands 1 and 2 lie left of band 4, band 4 is place 3.
int ShownPlace(const Bands& bands, int number) {
    if (!IsBandShown(bands[number])) {
        return 0;
    }
    const auto left = [](HWND band) {
        RECT r;
        GetWindowRect(band, &r);
        return r.left;
    };
    int place = 1;
    for (int other = 1; other <= 5; ++other) {
        if (other != number && IsBandShown(bands[other]) &&
            left(bands[other]) < left(bands[number])) {
            ++place;
        }
    }
    return place;
}

} // namespace tavrel::win32
