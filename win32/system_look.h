// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the window takes from the system: the face colour for buttons, the
// text colours (made readable on that face, as a high-contrast scheme or an
// unusual colour choice may need), the default GUI font and the menu font,
// each at the DPI of the window's monitor.

#include "gdi_object.h"
#include "rgb.h"

#include <windows.h>

namespace tavrel::win32 {

COLORREF ToColorRef(design::Rgb rgb);
design::Rgb ToRgb(COLORREF color);

// The system's face colour for buttons, on which the window, the group box,
// the labels, the radio buttons and the credits stand.
COLORREF FaceColour();
// The system's text colour for buttons, made readable on the face.
COLORREF FaceTextColour();
// The system's link colour, made readable on the face.
COLORREF LinkColour();

// The default GUI font (the system's message font) and the menu font, at a
// DPI; and the result box's 24-pixel default face.
HFONT CreateGuiFont(UINT dpi);
HFONT CreateMenuFont(UINT dpi);
HFONT CreateResultFont(UINT dpi);

} // namespace tavrel::win32
