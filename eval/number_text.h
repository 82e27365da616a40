// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace tavrel {

// Rounds to `places` decimal places, halves away from zero. A scaled magnitude
// that falls short of one half by less than about 1e-12 counts as a half, so a
// decimal half that the double lies just below (2.675) still goes up. Negative
// places round to tens, hundreds and so on. Zeros, NaN and infinities come
// back unchanged, and so does a value that has no digits left to drop at that
// many places.
double RoundToPlaces(double value, std::int32_t places = 0);

// General notation with 13 significant digits ("%.13g"), with the result
// text's own rounding: 17 digits half up first, then cut to 13 half up.
// Exponents have at least three digits (1e+015). Always "." and ASCII,
// whatever the locale. Infinities and NaN give "inf", "-inf" and "nan".
std::string NumberToText(double value);

// A single reduced to six significant digits by scaling with powers of ten,
// then written like NumberToText with 6 digits ("%.6g").
std::string FloatToText(float value);

} // namespace tavrel
