// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the rounding and the number texts: RoundToPlaces, NumberToText,
// FloatToText and the 17-digit conversion underneath them. Beyond "no crash and
// no sanitizer report" it checks, and stops the run with __builtin_trap() when
// one fails:
//
// RoundToPlaces(x, places), any places:
//   - odd symmetry: RoundToPlaces(-x, p) is -RoundToPlaces(x, p), sign of a
//     zero included (the rounding works on the magnitude);
// and for places 0 to 6 and finite x whose scaled magnitude |x| * 10^p is
// below 2^51:
//   - idempotence: rounding the result again changes nothing;
//   - the result is within half a unit of the last place (plus the nudge and
//     the floating-point error of the scaling) of x.
//   Idempotence does not hold from 2^51 up, by the algorithm itself, not by a
//   bug: there the scaled doubles are 0.5 or more apart. A scaled value
//   k + 0.5 is a half and goes up to k + 1; the result (k + 1) / 10^p is off
//   by up to half an ulp, 2^-53 relative, which scaled again is a quarter (at
//   2^51) to a half (at 2^52) of a unit, and on the 0.5 grid that comes out
//   as k + 1.5, a half once more, so each further rounding climbs by one unit
//   of the last place: 4356857417.2612705 with 6 places gives
//   4356857417.2612715, and that gives 4356857417.2612724. From 2^52 every
//   scaled double is whole, but dividing and multiplying by 10^p can still
//   move the value by an ulp. Below 2^51 the way back is off by at most a
//   quarter, so the second rounding sees k + 1 within a quarter and keeps
//   it. The nudge cannot break this: a rounded result scaled again lies next
//   to a whole number, never near a half.
//
// NumberToText(x):
//   - infinities and NaN give "inf", "-inf" and "nan";
//   - a finite x gives ASCII text made of digits, ".", "-", "+" and "e" only,
//     which parses back (strtod, "C" locale) to within one unit of the 13th
//     significant digit of x;
//   - and equals a reference text built from the exact decimal expansion of
//     x (printed by the C library with as many digits as it takes), rounded to
//     17 digits half up, then to 13 half up, and laid out by the general
//     notation rules; so the fast 17-digit conversion, the exact big-number
//     one and the reference must all agree on the 17 digits and the exponent.
//
// FloatToText(f), for the float read from the input and for x narrowed:
//   - infinities and NaN as above;
//   - a finite f gives ASCII text in the canonical 6-digit general notation
//     (the reference layout of its own parsed value reproduces it), with
//     FloatToText(-f) the same text with a "-" (or "0" for both);
//   - for |f| >= 1e-39 it parses back to within one unit of the 6th
//     significant digit of f. Below 1e-39 it cannot: every subnormal float
//     has the same exponent field, so its decimal exponent guess stays at -38
//     and the six-digit step scales it by 10^44 at most; below 1e-39 fewer than
//     six digits are left (the smallest floats print 0). There the error is at
//     most half of 1e-44, the unit that is left. An exhaustive run over all
//     subnormal floats found exactly that: every float from 1e-39 up is
//     within one unit of its 6th digit, every one below within 5e-44, and
//     583878 of the 713623 positive ones below are off by more than one unit
//     of their 6th digit.
//
// The checks run with the user's regional settings set to German, where the
// decimal separator is a comma, when that locale exists: the texts must not
// follow it.
//
// Input, little-endian, 16 bytes (missing bytes read as 0, extra bytes are
// ignored): bytes 0-7 a double x, bytes 8-11 a float f, bytes 12-15 a signed
// 32-bit places count.
#include "decimal_digits.h"
#include "number_text.h"

#include <clocale>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale.h>
#include <string>

namespace {

locale_t g_cLocale = nullptr;

template <typename T> T Read(const std::uint8_t* data, std::size_t size, std::size_t offset) {
    unsigned char bytes[sizeof(T)] = {};
    for (std::size_t i = 0; i < sizeof(T) && offset + i < size; ++i) {
        bytes[i] = data[offset + i];
    }
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

[[noreturn]] void Fail(const char* what, double x, float f, std::int32_t places,
                       const std::string& detail) {
    uselocale(g_cLocale); // a "." in the numbers below, whatever the locale
    std::fprintf(stderr,
                 "fuzz_number_text: %s\n  x = %.17g (%a), f = %.9g (%a), places = %d\n  %s\n", what,
                 x, x, static_cast<double>(f), static_cast<double>(f), places, detail.c_str());
    __builtin_trap();
}

std::string Quoted(const std::string& s) {
    return "\"" + s + "\"";
}

std::string Describe(double a, double b) {
    char text[128];
    std::snprintf(text, sizeof text, "%.17g vs %.17g", a, b);
    return text;
}

double ParseC(const std::string& text) {
    return strtod_l(text.c_str(), nullptr, g_cLocale);
}

// The exact decimal expansion of a positive finite double, cut (not rounded)
// to its first 18 significant digits, and its decimal exponent: the value is
// d.ddd... * 10^exponent.
struct LeadingDigits {
    char digits[18];
    int exponent;
};

LeadingDigits ExactLeadingDigits(double magnitude) {
    // Every double's expansion ends within 767 significant digits. Printing
    // 41 first is enough unless the rounding of the 41st could have carried
    // into the first 18, which leaves only zeros behind them.
    constexpr int kShort = 40;
    constexpr int kExact = 766;
    char text[kExact + 16];
    const locale_t previous = uselocale(g_cLocale);
    std::snprintf(text, sizeof text, "%.*e", kShort, magnitude);
    bool carried = true;
    for (int i = 19; i < kShort + 2; ++i) { // text[0] is a digit, text[1] the point
        carried = carried && text[i] == '0';
    }
    if (carried) {
        std::snprintf(text, sizeof text, "%.*e", kExact, magnitude);
    }
    uselocale(previous);
    LeadingDigits out{};
    out.digits[0] = text[0];
    std::memcpy(out.digits + 1, text + 2, 17);
    out.exponent = std::atoi(std::strchr(text, 'e') + 1);
    return out;
}

// 17 significant digits rounded half up on the 18th, as a number from 10^16
// to 10^17 - 1, and the decimal exponent after any carry.
tavrel::detail::Decimal17 ReferenceDecimal17(double magnitude) {
    const LeadingDigits lead = ExactLeadingDigits(magnitude);
    std::uint64_t digits = 0;
    for (int i = 0; i < 17; ++i) {
        digits = digits * 10 + static_cast<std::uint64_t>(lead.digits[i] - '0');
    }
    int exponent = lead.exponent;
    if (lead.digits[17] >= '5' && ++digits == 100000000000000000ULL) {
        digits = 10000000000000000ULL;
        ++exponent;
    }
    return {digits, exponent};
}

// General notation with `precision` significant digits from the reference
// digits: cut to `precision` half up, trailing zeros dropped, exponent form
// below 10^-4 and from 10^precision up with an exponent of at least three
// digits, fixed form otherwise.
std::string ReferenceText(double value, int precision) {
    if (value == 0) {
        return "0";
    }
    const tavrel::detail::Decimal17 d = ReferenceDecimal17(std::fabs(value));
    std::string digits = std::to_string(d.digits); // 17 characters
    int exponent = d.exponent;
    const bool up = digits[static_cast<std::size_t>(precision)] >= '5';
    digits.resize(static_cast<std::size_t>(precision));
    if (up) {
        int i = precision - 1;
        while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') {
            digits[static_cast<std::size_t>(i--)] = '0';
        }
        if (i < 0) {
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++exponent;
        } else {
            ++digits[static_cast<std::size_t>(i)];
        }
    }
    std::string significant = digits;
    while (significant.size() > 1 && significant.back() == '0') {
        significant.pop_back();
    }

    std::string text = value < 0 ? "-" : "";
    if (exponent < -4 || exponent >= precision) {
        text += significant[0];
        if (significant.size() > 1) {
            text += "." + significant.substr(1);
        }
        std::string magnitude = std::to_string(std::abs(exponent));
        magnitude.insert(0, magnitude.size() < 3 ? 3 - magnitude.size() : 0, '0');
        text += (exponent < 0 ? "e-" : "e+") + magnitude;
    } else if (exponent < 0) {
        text += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + significant;
    } else {
        const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
        if (significant.size() <= whole) {
            text += significant + std::string(whole - significant.size(), '0');
        } else {
            text += significant.substr(0, whole) + "." + significant.substr(whole);
        }
    }
    return text;
}

bool OnlyNumberCharacters(const std::string& text) {
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e')) {
            return false;
        }
    }
    return !text.empty();
}

bool SameDouble(double a, double b) {
    return (a == b && std::signbit(a) == std::signbit(b)) || (std::isnan(a) && std::isnan(b));
}

const char* NonFiniteText(double value) {
    return std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf");
}

void CheckRounding(double x, float f, std::int32_t places) {
    const double r = tavrel::RoundToPlaces(x, places);
    if (!SameDouble(tavrel::RoundToPlaces(-x, places), -r)) {
        Fail("RoundToPlaces is not odd", x, f, places,
             Describe(tavrel::RoundToPlaces(-x, places), -r));
    }
    if (!std::isfinite(x)) {
        if (!SameDouble(r, x)) {
            Fail("RoundToPlaces changed a NaN or an infinity", x, f, places, Describe(r, x));
        }
        return;
    }
    if (places < 0 || places > 6) {
        return;
    }
    const double scale = std::pow(10.0, places); // exact up to 10^22
    const double scaled = std::fabs(x) * scale;
    if (!(scaled < 0x1p51)) {
        return;
    }
    const double again = tavrel::RoundToPlaces(r, places);
    if (!SameDouble(again, r)) {
        Fail("RoundToPlaces is not idempotent", x, f, places, Describe(again, r));
    }
    // Half a unit, the nudge, the rounding of the scaled value and of the
    // result on the way back.
    const long double unit = 1.0L / scale;
    const long double allowed = (0.5L + 1e-12L + std::ldexp(1.0L, -52) * scaled + 1e-15L) * unit +
                                std::ldexp(static_cast<long double>(std::fabs(r)), -52);
    if (std::fabs(static_cast<long double>(r) - x) > allowed) {
        Fail("RoundToPlaces moved the value by more than half a unit", x, f, places,
             Describe(r, x));
    }
}

void CheckNumberText(double x, float f, std::int32_t places) {
    const std::string text = tavrel::NumberToText(x);
    if (!std::isfinite(x)) {
        if (text != NonFiniteText(x)) {
            Fail("NumberToText of a NaN or an infinity", x, f, places, Quoted(text));
        }
        return;
    }
    if (!OnlyNumberCharacters(text)) {
        Fail("NumberToText wrote other characters", x, f, places, Quoted(text));
    }
    if (x != 0) {
        const double magnitude = std::fabs(x);
        const tavrel::detail::Decimal17 fast = tavrel::detail::ToDecimal17(magnitude);
        const tavrel::detail::Decimal17 exact = tavrel::detail::ToDecimal17Exact(magnitude);
        const tavrel::detail::Decimal17 reference = ReferenceDecimal17(magnitude);
        if (fast.digits != exact.digits || fast.exponent != exact.exponent ||
            exact.digits != reference.digits || exact.exponent != reference.exponent) {
            char detail[160];
            std::snprintf(detail, sizeof detail, "fast %llue%d, exact %llue%d, reference %llue%d",
                          static_cast<unsigned long long>(fast.digits), fast.exponent,
                          static_cast<unsigned long long>(exact.digits), exact.exponent,
                          static_cast<unsigned long long>(reference.digits), reference.exponent);
            Fail("the 17-digit conversions disagree", x, f, places, detail);
        }
        const long double unit = std::pow(10.0L, reference.exponent - 12);
        const double back = ParseC(text);
        if (std::fabs(static_cast<long double>(back) - x) > unit) {
            Fail("NumberToText does not read back within a unit of the 13th digit", x, f, places,
                 Quoted(text));
        }
    }
    const std::string want = ReferenceText(x, 13);
    if (text != want) {
        Fail("NumberToText differs from the reference", x, f, places,
             Quoted(text) + " vs " + Quoted(want));
    }
}

void CheckFloatText(double x, float f, std::int32_t places) {
    const std::string text = tavrel::FloatToText(f);
    if (!std::isfinite(f)) {
        if (text != NonFiniteText(static_cast<double>(f))) {
            Fail("FloatToText of a NaN or an infinity", x, f, places, Quoted(text));
        }
        return;
    }
    if (!OnlyNumberCharacters(text)) {
        Fail("FloatToText wrote other characters", x, f, places, Quoted(text));
    }
    const double back = ParseC(text);
    if (ReferenceText(back, 6) != text) {
        Fail("FloatToText is not in 6-digit general notation", x, f, places,
             Quoted(text) + " vs " + Quoted(ReferenceText(back, 6)));
    }
    if (f > 0) {
        const std::string negative = tavrel::FloatToText(-f);
        if (negative != (text == "0" ? text : "-" + text)) {
            Fail("FloatToText is not odd", x, f, places, Quoted(text) + " vs " + Quoted(negative));
        }
    }
    if (f == 0) {
        if (text != "0") {
            Fail("FloatToText of a zero", x, f, places, Quoted(text));
        }
        return;
    }
    const double magnitude = std::fabs(static_cast<double>(f));
    const long double error = std::fabs(static_cast<long double>(back) - static_cast<double>(f));
    if (magnitude >= 1e-39) {
        const long double unit = std::pow(10.0L, ExactLeadingDigits(magnitude).exponent - 5);
        if (error > unit) {
            Fail("FloatToText does not read back within a unit of the 6th digit", x, f, places,
                 Quoted(text));
        }
    } else if (error > 5e-44L * (1 + 1e-9L)) {
        Fail("FloatToText of a float below 1e-39 is off by more than 5e-44", x, f, places,
             Quoted(text));
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    if (g_cLocale == nullptr) {
        std::fprintf(stderr, "fuzz_number_text: no \"C\" locale\n");
        std::abort();
    }
    // Best effort: where the German locale is missing the checks run in "C".
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const double x = Read<double>(data, size, 0);
    const float f = Read<float>(data, size, 8);
    const std::int32_t places = Read<std::int32_t>(data, size, 12);

    CheckRounding(x, f, places);
    CheckRounding(static_cast<double>(f), f, places);
    CheckNumberText(x, f, places);
    CheckFloatText(x, f, places);
    // x narrowed to a float reaches other floats than the mutator's own bytes.
    const auto narrowed = static_cast<float>(std::isfinite(x) && std::fabs(x) > 3.5e38 ? 0.0 : x);
    CheckFloatText(x, narrowed, places);
    return 0;
}
