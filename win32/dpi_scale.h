// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "window_layout.h"

#include <windows.h>

namespace tavrel::win32 {

// The design is made at 96 DPI; everything the window places or draws is
// scaled here, from the DPI of the monitor the window is on. Edges are
// scaled rather than sizes, so that parts that touch in the design still
// touch at any scale.
struct DpiScale {
    UINT dpi = USER_DEFAULT_SCREEN_DPI;

    int operator()(int designPixels) const {
        return MulDiv(designPixels, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI);
    }
    RECT operator()(const design::Place& place) const {
        const DpiScale& s = *this;
        return {s(place.left), s(place.top), s(place.left + place.width),
                s(place.top + place.height)};
    }
};

} // namespace tavrel::win32
