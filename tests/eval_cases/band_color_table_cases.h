// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "band_color_table.h"

#include <limits>

// The colour table's entries as the user sees them painted, for the Linux QtTest programs and the
// Windows runner alike. Standard C++ only.
namespace eval_cases {

struct FilledEntryCase {
    const char* tag;
    int position;
    tavrel::BandColor color; // 0x00BBGGRR
};

inline constexpr FilledEntryCase kFilledEntries[] = {
    {"1 brown", 1, 0x000080},
    {"2 red", 2, 0x0000FF},
    {"3 orange", 3, 0x0080FF},
    {"4 yellow", 4, 0x00FFFF},
    {"5 green", 5, 0x00FF00},
    {"6 blue", 6, 0xFF0000},
    {"7 violet", 7, 0xFF0090},
    {"8 grey", 8, 0x808080},
    {"9 white", 9, 0xFFFFFF},
    {"10 black", 10, 0x000000},
    {"11 gold", 11, 0x00D8D8},
    {"12 silver", 12, 0xECECEC},
    {"13 no colour", 13, static_cast<tavrel::BandColor>(0xFF000000u)},
};

// Positions that name no entry; each reads 0.
struct PositionCase {
    const char* tag;
    int position;
};

inline constexpr PositionCase kPositionsOutsideTheTable[] = {
    {"0", 0},
    {"14", 14},
    {"-1", -1},
    {"INT_MIN", std::numeric_limits<int>::min()},
    {"INT_MAX", std::numeric_limits<int>::max()},
};

} // namespace eval_cases
