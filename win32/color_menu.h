// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The colour menu's pop-up: thirteen items that the program draws itself,
// each with a swatch in a gradient column and the colour's name in the
// system's menu font. Built anew for every band press and destroyed after.

#include <windows.h>

namespace tavrel::win32 {

// A new pop-up of the thirteen colour items, item k with the command id
// kFirstColourItemId + k - 1. Each item keeps its name as its text too, for
// screen readers, though the program draws it.
HMENU BuildColourPopup();

// WM_MEASUREITEM and WM_DRAWITEM for one colour item, at the window's DPI,
// with the menu font made for that DPI.
void MeasureColourItem(MEASUREITEMSTRUCT& item, HWND owner, HFONT menuFont);
void DrawColourItem(const DRAWITEMSTRUCT& item, HWND owner, HFONT menuFont);

// The table position (1 to 13) of a colour item's command id, or 0.
int ColourPosition(int commandId);

} // namespace tavrel::win32
