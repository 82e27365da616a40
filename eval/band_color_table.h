// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

namespace tavrel {

// A band colour laid out 0x00BBGGRR (red in the low byte), compared as a
// signed 32-bit integer. kNoColor is no RGB colour at all: it stands for the
// menu item "无色*".
using BandColor = std::int32_t;

inline constexpr BandColor kNoColor = static_cast<BandColor>(0xFF000000u);
inline constexpr int kBandColorCount = 13;

// The thirteen band colours in table order; position p (1 to 13) is element
// p - 1. A colour's position is the key that links a menu item to the colour
// it paints and a painted colour back to its digit, multiplier and tolerance.
//
//   1 brown   2 red     3 orange  4 yellow  5 green   6 blue    7 violet
//   8 grey    9 white  10 black  11 gold   12 silver 13 no colour
//
// Black sits at 10, after white: its digit 0 is also its colour value, so a
// black digit band needs no resolution at all. No value lies between 1 and 13,
// so a band that has been replaced by its position is never taken for a
// colour again.
inline constexpr std::array<BandColor, kBandColorCount> kStandardBandColors = {
    0x000080, 0x0000FF, 0x0080FF, 0x00FFFF, 0x00FF00, 0xFF0000, 0xFF0090,
    0x808080, 0xFFFFFF, 0x000000, 0x00D8D8, 0xECECEC, kNoColor,
};

// The program's one colour table. It is created all zero at start, filled once
// the main window exists and released at exit; the evaluation reads it.
void CreateBandColorTable(); // thirteen entries, all 0
void FillBandColorTable();   // the standard colours, one entry at a time, position 1 first
void ReleaseBandColorTable();

// The entry at position 1 to 13. Before creation, after release and for any
// other position it reads 0, the value of an unfilled entry.
BandColor BandColorAt(int position);
bool BandColorTableExists();

} // namespace tavrel
