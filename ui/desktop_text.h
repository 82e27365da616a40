// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where the window's fixed design meets the desktop's text size. The places
// of the window are whole pixels laid out for text twelve pixels high (ten
// Chinese characters in a 120-pixel label), so the window's texts are drawn
// at that size in the desktop's own face. A desktop that asks for larger
// text than its default gets the whole window zoomed instead, texts and
// drawing together, as a display scale zooms it: the places hold in the
// zoomed units and nothing is cut.

#include <QFont>

namespace tavrel {

// The text size the window's places are made for, in logical pixels.
inline constexpr int kDesignTextPixels = 12;

// The largest default size among the desktops' own settings (GNOME's 11
// points; Plasma and Xfce take 10): up to it the window keeps its size.
inline constexpr double kDefaultDesktopPoints = 11.0;

// Above the default the window grows in step with the desktop's font, up
// to twice its size (a 22-point font).
inline constexpr double kLargestTextZoom = 2.0;

// How much larger than the design the desktop asks the window's text to
// be: 1 up to the default size, then the font's size over the default,
// growing steadily, at most kLargestTextZoom.
double TextZoom(const QFont& desktopFont);

// The window's font: the desktop's face, weight and style at the design
// size, which the zoom then enlarges with everything else.
QFont WindowFont(const QFont& desktopFont);

// The pop-up's font: the desktop's menu font, reduced by the zoom that
// the window as a whole already carries, so that on the screen it is the
// size that the desktop asks for.
QFont MenuFont(const QFont& desktopMenuFont, double zoom);

} // namespace tavrel
