// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "band_color_table.h"

// Number texts and result texts that must keep "." and no grouping under a locale whose decimal
// separator is a comma. Standard C++ only: the Linux QtTest program and the Windows runner each
// switch the locale in their own way and run these rows.
namespace eval_cases {

struct LocaleTextCase {
    const char* tag;
    double value;
    bool single; // written by FloatToText from the value as a float, else by NumberToText
    const char* text;
};

inline constexpr LocaleTextCase kCommaLocaleTexts[] = {
    {"4.7", 4.7, false, "4.7"},
    {"0.47", 0.47, false, "0.47"},
    {"99900, no grouping", 99900.0, false, "99900"},
    {"-2.5", -2.5, false, "-2.5"},
    {"1234567890123", 1234567890123.0, false, "1234567890123"},
    {"12345678901234", 12345678901234.0, false, "1.234567890123e+013"},
    {"0.00001", 0.00001, false, "1e-005"},
    {"one third", 1.0 / 3, false, "0.3333333333333"},
    {"single 0.25", 0.25, true, "0.25"},
    {"single 0.05", double(0.05f), true, "0.05"},
    {"single 123456.703125", 123456.703125, true, "123457"},
    {"single 1234567", 1234567.0, true, "1.23457e+006"},
    {"single -0.1", double(-0.1f), true, "-0.1"},
};

// The whole result text, with a value and a tolerance that have decimals.
struct LocaleResultCase {
    const char* tag;
    int bandMode;
    tavrel::BandColor band1, band2, band3, multiplier, tolerance;
    const char* text;
};

// yellow, violet, violet, a gold multiplier; a gold or a grey tolerance
inline constexpr LocaleResultCase kCommaLocaleResults[] = {
    {"four bands", 4, 0x00FFFF, 0xFF0090, 0xFF0090, 0x00D8D8, 0x00D8D8, "4.7Ω±5%"},
    {"five bands", 5, 0x00FFFF, 0xFF0090, 0xFF0090, 0x00D8D8, 0x808080, "47.7Ω±0.05%"},
};

} // namespace eval_cases
