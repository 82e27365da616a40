// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A band of the resistor (图片框1 to 图片框5): a borderless box filled with
// its band colour. The colour is the band's state: what a write stores, a
// read gives back unchanged, kNoColor included, which is painted in the
// face colour for buttons. A left press goes to the main window as a
// WM_COMMAND whose source is the band itself.

#include "band_color_table.h"

#include <windows.h>

namespace tavrel::win32 {

// The notification code of a band's left press.
inline constexpr WORD kBandPressed = 1;

void RegisterBandClass(HINSTANCE instance);
HWND CreateBand(HWND body, int number, BandColor colour);

void SetBandColour(HWND band, BandColor colour);
BandColor BandColour(HWND band);

} // namespace tavrel::win32

namespace tavrel::win32 {

// Whether a band is shown in its layout. The band's own visibility, not
// whether it is on the screen: before the window first shows, no band is.
bool IsBandShown(HWND band);

// The five bands of a main window, 图片框1 to 图片框5.
struct Bands {
    HWND band[5] = {};
    HWND operator[](int number) const { return band[number - 1]; }
};
Bands BandsOf(HWND mainWindow);

// A band's place among the bands shown, 1 to 5 from the left, which is the
// N of its key Ctrl+N; 0 for a hidden band.
int ShownPlace(const Bands& bands, int number);

} // namespace tavrel::win32
