// SPDX-License-Identifier: GPL-3.0-or-later
#include "group_box.h"

#include "control_ids.h"
#include "credits_and_frame.h"
#include "drawn_control.h"
#include "dpi_scale.h"
#include "gdi_object.h"
#include "system_look.h"

#include <string>

namespace tavrel::win32 {
namespace {

// Byte offset of the font handle in the group's extra bytes; it stays zero until a WM_SETFONT
// stores one.
constexpr int kFontSlot = 0;

void PaintGroup(HWND group, HDC dc) {
    const DpiScale scale{GetDpiForWindow(group)};
    RECT client;
    GetClientRect(group, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));

    auto* font = reinterpret_cast<HFONT>(GetWindowLongPtrW(group, kFontSlot));
    // Without a stored font, the stock GUI font draws the caption.
    Selected fontIn(dc, font != nullptr ? font : GetStockObject(DEFAULT_GUI_FONT));
    // One extra character makes room for the terminator; the resize then keeps only the characters
    // GetWindowTextW copied.
    std::wstring caption(static_cast<std::size_t>(GetWindowTextLengthW(group)) + 1, L'\0');
    caption.resize(static_cast<std::size_t>(
        GetWindowTextW(group, caption.data(), static_cast<int>(caption.size()))));
    SIZE text{};
    GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &text);

    // The frame's top edge runs through the caption's line, where the
    // design puts it, as the Qt window draws it; the caption interrupts it.
    RECT frame = client;
    // With no caption, the frame starts at the client's top edge.
    if (!caption.empty()) {
        frame.top += design::FrameTop(text.cy);
    }
    DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);

    if (!caption.empty()) {
        const int left = scale(design::kCaptionLeft);
        const int gap = scale(design::kCaptionGap);
        // Blanks the frame line behind the caption and a gap on each side, from the top down to
        // the text's height.
        RECT behind{left - gap, 0, left + text.cx + gap, text.cy};
        FillRect(dc, &behind, GetSysColorBrush(COLOR_BTNFACE));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, FaceTextColour());
        TextOutW(dc, left, 0, caption.c_str(), static_cast<int>(caption.size()));
    }
}

LRESULT CALLBACK GroupProc(HWND group, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        return PaintDrawnControl(group, PaintGroup);
    case WM_ERASEBKGND:
        return 1;
    case WM_SETFONT:
        SetWindowLongPtrW(group, kFontSlot, static_cast<LONG_PTR>(wParam));
        // This is the redraw flag; FitToDpi passes FALSE and redraws every child itself
        // afterwards.
        if (LOWORD(lParam) != 0) {
            InvalidateRect(group, nullptr, FALSE);
        }
        return 0;
    case WM_GETFONT:
        return GetWindowLongPtrW(group, kFontSlot);
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
    case WM_NEXTDLGCTL:
        // The children's parent is the group box, so their notifications and colour requests go on
        // to the main window, and its answer, such as a brush for WM_CTLCOLORSTATIC, is returned
        // unchanged.
        return SendMessageW(GetParent(group), message, wParam, lParam);
    default:
        return DefWindowProcW(group, message, wParam, lParam);
    }
}

} // namespace

void RegisterGroupBoxClass(HINSTANCE instance) {
    // One LONG_PTR of extra bytes holds the font handle.
    RegisterDrawnClass(instance, kGroupBoxClass, GroupProc, sizeof(LONG_PTR));
}

} // namespace tavrel::win32
