// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "band_color_table.h"

#include <string>

namespace tavrel {

// The result text for a band count and the colours of the five band places:
// the value, its unit, "±", the tolerance and "%" (47KΩ±5%), or the error text
// of the first band whose colour is not allowed in its place. Band count 4
// reads four bands; every other count reads five. Band 3 is checked in both
// readings. UTF-8.
std::string EvaluateBands(int bandMode, BandColor band1, BandColor band2, BandColor band3,
                          BandColor multiplierBand, BandColor toleranceBand);

// The five error texts, in the order their checks run.
inline constexpr const char* kFirstDigitError = "有效数字(第一环)错误";
inline constexpr const char* kSecondDigitError = "有效数字(第二环)错误";
inline constexpr const char* kThirdDigitError = "有效数字(第三环)错误";
inline constexpr const char* kToleranceError = "误差(右一)错误";
inline constexpr const char* kMultiplierError = "倍率(右二)错误";

} // namespace tavrel
