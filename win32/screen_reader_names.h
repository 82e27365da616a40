// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What Narrator, NVDA and other screen readers hear for the parts of the
// window that the program draws itself. Standard controls speak for
// themselves; the bands are named as buttons with their place, colour and
// key, and the colour pop-up with the band it is for. The names are set
// through the system's annotation service only once a screen reader first
// asks for one of these parts, so that a start without one pays nothing.

#include <windows.h>

#include <string>

namespace tavrel::win32 {

// A band's key as Windows writes it, "Ctrl+1"; empty for place 0.
std::wstring BandKeyText(int shownPlace);

// What a screen reader is given for one band: its name (its role on the
// resistor and its colour), its key among the bands shown, and how to
// press it. The annotations are made from this and nothing else.
struct SpokenBand {
    std::wstring name;
    std::wstring key;
    std::wstring description;
};
SpokenBand SpokenBandOf(HWND band);
// The name of the pop-up opened for a band: the band's role.
std::wstring SpokenPopupName(HWND band);

// On a screen reader's first request: names the bands, the body and the
// wire of the main window. Later calls do nothing.
void DescribeBandsOnRequest(HWND mainWindow);
// After a band's colour or the layout changed: the names again, and the
// change announced, once a screen reader has asked.
void DescribeBandsAgain(HWND mainWindow);
// The pop-up opened for a band: its name is that band's role.
void DescribePopup(HMENU popup, HWND band);
// Releases the annotation service at exit.
void StopDescribing();

} // namespace tavrel::win32
