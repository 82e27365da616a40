// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

// The number texts and the rounding, row by row, for the Linux QtTest program and the Windows
// runner alike. Standard C++ only.
namespace eval_cases {

inline constexpr double kInf = std::numeric_limits<double>::infinity();
inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
inline constexpr float kInfF = std::numeric_limits<float>::infinity();
inline constexpr float kNaNF = std::numeric_limits<float>::quiet_NaN();

// The single-precision gold and silver scales widened to double.
inline constexpr double kGoldScale = static_cast<double>(std::bit_cast<float>(0x3DCCCCCDu));
inline constexpr double kSilverScale = static_cast<double>(std::bit_cast<float>(0x3C23D70Au));

// The double nearest to 10^n, read from its decimal text by the C library.
inline double NearestPowerOfTen(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "1e%d", n);
    return std::strtod(text, nullptr);
}

// Bit for bit, so that 0 and -0 differ and a NaN must come back as the same NaN.
inline bool SameDouble(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

inline std::string Describe(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.17g (%a)", value, value);
    return text;
}

struct RoundCase {
    const char* tag;
    double value;
    int places;
    double expected; // bit for bit
};

inline constexpr int kMinPlaces = std::numeric_limits<std::int32_t>::min();
inline constexpr int kMaxPlaces = std::numeric_limits<std::int32_t>::max();

// Not constexpr: one expectation comes from the power function at run time.
inline const RoundCase kRoundToPlaces[] = {
    // The values the evaluation produces: the single-precision error of gold and silver goes.
    {"47 x gold scale, 1 place", 47 * kGoldScale, 1, 4.7},
    {"47 x silver scale, 2 places", 47 * kSilverScale, 2, 0.47},
    {"999 x silver scale, 2 places", 999 * kSilverScale, 2, 9.99},
    {"999 x gold scale, 1 place", 999 * kGoldScale, 1, 99.9},
    {"100 x silver scale, 2 places", 100 * kSilverScale, 2, 1.0},
    {"10 x silver scale, 2 places", 10 * kSilverScale, 2, 0.1},
    {"1 x silver scale, 2 places", kSilverScale, 2, 0.01},
    {"0, 1 place", 0.0, 1, 0.0},
    {"0, 2 places", 0.0, 2, 0.0},
    {"99900, 0 places", 99900.0, 0, 99900.0},
    // Halves go away from zero, not to even.
    {"2.5 up", 2.5, 0, 3.0},
    {"-2.5 down", -2.5, 0, -3.0},
    {"0.5 up", 0.5, 0, 1.0},
    {"-0.5 down", -0.5, 0, -1.0},
    {"1.5 up", 1.5, 0, 2.0},
    {"0.125 is an exact half at 2 places", 0.125, 2, 0.13},
    {"2^52 - 0.5 up", 4503599627370495.5, 0, 4503599627370496.0},
    // The halves above are raised by the nudge, and 2^52 - 0.5 goes to an even number
    // either way; up here the nudge is lost in the value, and the half goes to the odd
    // neighbour, where rounding to even would go down.
    {"2^52 - 1.5 up to the odd neighbour", 4503599627370494.5, 0, 4503599627370495.0},
    {"-(2^52 - 1.5) down to the odd neighbour", -4503599627370494.5, 0, -4503599627370495.0},
    {"2^51 - 1.5 up to the odd neighbour", 2251799813685246.5, 0, 2251799813685247.0},
    {"whole 2^53 - 1 unchanged", 9007199254740991.0, 0, 9007199254740991.0},
    {"-0.4 rounds to -0", -0.4, 0, -0.0},
    // The nudge: a scaled fraction short of one half by less than 1e-12 counts as a half.
    {"0.49999999999951 within the nudge", 0.49999999999951, 0, 1.0},
    {"0.4999999999989 beyond the nudge", 0.4999999999989, 0, 0.0},
    {"2.675 lies just below the half", 2.675, 2, 2.68},
    {"1.005 lies just below the half", 1.005, 2, 1.01},
    {"0.0049999999995, 2 places", 0.0049999999995, 2, 0.0},
    {"nudge is added after scaling", 0.004999999999999, 2, 0.01},
    {"nudge is absolute, not relative", 1234567.4999995, 0, 1234567.0},
    // Negative places round to tens, hundreds and so on.
    {"1234.5678, -2 places", 1234.5678, -2, 1200.0},
    {"1250, -2 places", 1250.0, -2, 1300.0},
    {"-1250, -2 places", -1250.0, -2, -1300.0},
    {"15, -1 place", 15.0, -1, 20.0},
    {"149.99, -2 places", 149.99, -2, 100.0},
    {"0.4, -1 place", 0.4, -1, 0.0},
    {"-0.4, -1 place keeps the sign", -0.4, -1, -0.0},
    // Values that pass unchanged.
    {"NaN", kNaN, 2, kNaN},
    {"negative NaN", -kNaN, 0, -kNaN},
    {"0 stays positive", 0.0, 5, 0.0},
    {"-0 stays negative", -0.0, 2, -0.0},
    {"-0 with negative places", -0.0, -3, -0.0},
    {"inf", kInf, 2, kInf},
    {"-inf", -kInf, -2, -kInf},
    // Places around and beyond the exact powers of ten.
    {"22 places", 1.5e-22, 22, 2e-22},
    {"-22 places", 1.5e22, -22, 2e22},
    {"-23 places use the double nearest 10^23", 2.5e23, -23, 3 * 1e23},
    {"23 places, no digit to drop", 1.5, 23, 1.5},
    {"300 places, 1e-300", 1e-300, 300, 1e-300},
    {"100 places drop all of 1.25e-101", 1.25e-101, 100, 0.0},
    {"smallest subnormal, 2 places", 5e-324, 2, 0.0},
    {"-smallest subnormal, 0 places", -5e-324, 0, -0.0},
    // The scaled value overflows: nothing left to drop, the value comes back.
    {"1e300, 10 places", 1e300, 10, 1e300},
    {"-1e300, 10 places", -1e300, 10, -1e300},
    {"2.5, 308 places", 2.5, 308, 2.5},
    {"2.5, 400 places", 2.5, 400, 2.5},
    {"123.456, INT32_MAX places", 123.456, kMaxPlaces, 123.456},
    {"DBL_MIN, INT32_MAX places", DBL_MIN, kMaxPlaces, DBL_MIN},
    {"smallest subnormal, INT32_MAX places", 5e-324, kMaxPlaces, 5e-324},
    // Units of 10^308 and beyond.
    {"6e307, -308 places up", 6e307, -308, 1e308},
    {"4e307, -308 places down", 4e307, -308, 0.0},
    {"DBL_MAX, -308 places overflows", DBL_MAX, -308, kInf},
    {"1e308, -309 places", 1e308, -309, 0.0},
    {"-5, -309 places", -5.0, -309, -0.0},
    {"123, INT32_MIN places", 123.0, kMinPlaces, 0.0},
    {"-123, INT32_MIN places", -123.0, kMinPlaces, -0.0},
    {"-DBL_MAX, INT32_MIN places", -DBL_MAX, kMinPlaces, -0.0},
};

struct NumberTextCase {
    const char* tag;
    double value;
    const char* text;
};

inline constexpr NumberTextCase kNumberTexts[] = {
    {"4.7", 4.7, "4.7"},
    {"0.47", 0.47, "0.47"},
    {"0.01", 0.01, "0.01"},
    {"9990, no grouping", 9990.0, "9990"},
    {"99900", 99900.0, "99900"},
    {"123.456", 123.456, "123.456"},
    {"0", 0.0, "0"},
    {"-0", -0.0, "0"},
    {"-2.5", -2.5, "-2.5"},
    {"0.30000000000000004", 0.30000000000000004, "0.3"},
    {"one third", 1.0 / 3, "0.3333333333333"},
    {"two thirds", 2.0 / 3, "0.6666666666667"},
    // Carries that add a place.
    {"9.9999999999999 carries to 10", 9.9999999999999, "10"},
    {"0.99999999999995 carries to 1", 0.99999999999995, "1"},
    {"99999999999999 carries to 1e+014", 99999999999999.0, "1e+014"},
    {"9999999999999.5 carries to 1e+013", 9999999999999.5, "1e+013"},
    {"-99999999999999 carries", -99999999999999.0, "-1e+014"},
    // Fixed form for X from -4 to 12, exponent form outside.
    {"X=12: 1234567890123", 1234567890123.0, "1234567890123"},
    {"X=12: 9999999999999", 9999999999999.0, "9999999999999"},
    {"X=12: 9999999999999.4", 9999999999999.4, "9999999999999"},
    {"X=13: 12345678901234", 12345678901234.0, "1.234567890123e+013"},
    {"X=13: 1.5e13", 1.5e13, "1.5e+013"},
    {"X=15: 1e15", 1e15, "1e+015"},
    {"2^53", 9007199254740992.0, "9.007199254741e+015"},
    {"1.2e20", 1.2e20, "1.2e+020"},
    {"1e23 held below 10^23", 1e23, "1e+023"},
    {"X=-4: 0.0001", 0.0001, "0.0001"},
    {"X=-4: 0.00012345", 0.00012345, "0.00012345"},
    {"X=-5 carries to X=-4", 0.000099999999999995, "0.0001"},
    {"X=-5: 9.999999999994e-5", 0.00009999999999994, "9.999999999994e-005"},
    {"X=-5: 0.00001", 0.00001, "1e-005"},
    {"X=-5: 1.5e-5", 1.5e-5, "1.5e-005"},
    {"-1e-5", -1e-5, "-1e-005"},
    {"-1e15", -1e15, "-1e+015"},
    {"1e100", 1e100, "1e+100"},
    {"1e-100", 1e-100, "1e-100"},
    {"1.5e-300", 1.5e-300, "1.5e-300"},
    // The ends of the double range.
    {"DBL_MAX", DBL_MAX, "1.797693134862e+308"},
    {"-DBL_MAX", -DBL_MAX, "-1.797693134862e+308"},
    {"DBL_MIN", DBL_MIN, "2.225073858507e-308"},
    {"largest subnormal", 0x0.fffffffffffffp-1022, "2.225073858507e-308"},
    {"smallest subnormal", 0x0.0000000000001p-1022, "4.940656458412e-324"},
    {"subnormal 1e-310", 1e-310, "1e-310"},
    {"inf", kInf, "inf"},
    {"-inf", -kInf, "-inf"},
    {"NaN", kNaN, "nan"},
    {"negative NaN", -kNaN, "nan"},
};

// The 13 digits are cut from the 17-digit string, not from the exact value. Each value here has
// the digits 4999 in places 14 to 17 of its exact expansion; where the 18th digit is 5 or more,
// the 17-digit rounding turns them into 5000 and the cut goes up, so the text differs from the
// one of glibc's "%.13g" (shown for each row).
struct SeventeenDigitCase {
    const char* tag;
    double value;
    const char* text;
    const char* printfText;
};

inline constexpr SeventeenDigitCase kSeventeenDigitCuts[] = {
    {"18th 8, fixed", 0x1.3c0ca428c5abep+0, "1.234567890124", "1.234567890123"},
    {"18th 8, negative", -0x1.3c0ca428c5abep+0, "-1.234567890124", "-1.234567890123"},
    {"18th 8, 1.916114826798", 0x1.ea8680547af27p+0, "1.916114826799", "1.916114826798"},
    {"18th 8, whole part", 0x1.d0de4405f9a03p+6, "116.2170563635", "116.2170563634"},
    {"18th exactly 5", 0x1.8bd47b0177dd4p-22, "3.686454164969e-007", "3.686454164968e-07"},
    {"18th 9, exponent +20", 0x1.a65e295e3531ap+66, "1.217392352657e+020", "1.217392352656e+20"},
    {"18th 9, carry leaves a zero", 0x1.c695ed3530586p+999, "9.51352416964e+300",
     "9.513524169639e+300"},
    {"18th 6, exponent -300", 0x1.1346dd556a3adp-994, "6.422645906373e-300", "6.422645906372e-300"},
    {"18th 4 stays down", 0x1.79273cfa0084p+9, "754.3065483572", "754.3065483572"},
    {"18th 2 stays down", 0x1.ac53a7e04bde1p+66, "1.234567890123e+020", "1.234567890123e+20"},
};

struct FloatTextCase {
    const char* tag;
    float value;
    const char* text;
};

inline constexpr FloatTextCase kFloatTexts[] = {
    // The nine tolerances.
    {"tolerance 1", 1.0f, "1"},
    {"tolerance 2", 2.0f, "2"},
    {"tolerance 0.5", 0.5f, "0.5"},
    {"tolerance 0.25", 0.25f, "0.25"},
    {"tolerance 0.1", 0.1f, "0.1"},
    {"tolerance 0.05", 0.05f, "0.05"},
    {"tolerance 5", 5.0f, "5"},
    {"tolerance 10", 10.0f, "10"},
    {"tolerance 20", 20.0f, "20"},
    {"one third", 1.0f / 3, "0.333333"},
    {"two thirds", 2.0f / 3, "0.666667"},
    {"123456.703125", 123456.703125f, "123457"},
    {"1234567", 1234567.0f, "1.23457e+006"},
    {"-1234567", -1234567.0f, "-1.23457e+006"},
    {"99.99999 carries to 100", 99.99999f, "100"},
    {"9.999995 carries to 10", 9.999995f, "10"},
    {"999999.5 carries to 1e+006", 999999.5f, "1e+006"},
    {"-0.1", -0.1f, "-0.1"},
    {"0", 0.0f, "0"},
    {"-0", -0.0f, "0"},
    {"0.3", 0.3f, "0.3"},
    {"12345.65", 12345.65f, "12345.7"},
    // 1000005 is an exact tie at the 7th digit and goes up ("%.6g" gives 1e+06); 1234565
    // ends up just below its tie after the scaling by 10^-6 and goes down.
    {"tie 1000005 goes up", 1000005.0f, "1.00001e+006"},
    {"1234565 falls below its tie", 1234565.0f, "1.23456e+006"},
    // Six digits: fixed form for X from -4 to 5.
    {"X=5: 100000", 100000.0f, "100000"},
    {"X=5: 999999", 999999.0f, "999999"},
    {"X=6: 1000000", 1000000.0f, "1e+006"},
    {"X=7: 16777215", 16777215.0f, "1.67772e+007"},
    {"X=-4: 0.0001", 0.0001f, "0.0001"},
    {"X=-5: 0.00001", 0.00001f, "1e-005"},
    {"1e20", 1e20f, "1e+020"},
    {"1e-20", 1e-20f, "1e-020"},
    {"1e30, power of ten from pow", 1e30f, "1e+030"},
    // The ends of the single range; subnormals keep a last unit of 1e-44.
    {"FLT_MAX", FLT_MAX, "3.40282e+038"},
    {"-FLT_MAX", -FLT_MAX, "-3.40282e+038"},
    {"FLT_MIN", FLT_MIN, "1.17549e-038"},
    {"largest subnormal", 0x1.fffffcp-127f, "1.17549e-038"},
    {"subnormal near 1e-40", 0x1.16c2p-133f, "1e-040"},
    {"subnormal 7 x 2^-149", 0x1.cp-147f, "1e-044"},
    {"subnormal 5 x 2^-149", 0x1.4p-147f, "1e-044"},
    {"subnormal 2 x 2^-149", 0x1p-148f, "0"},
    {"smallest subnormal", 0x1p-149f, "0"},
    {"-smallest subnormal", -0x1p-149f, "0"},
    {"inf", kInfF, "inf"},
    {"-inf", -kInfF, "-inf"},
    {"NaN", kNaNF, "nan"},
};

} // namespace eval_cases
