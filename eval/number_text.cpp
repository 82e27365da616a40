// SPDX-License-Identifier: GPL-3.0-or-later
#include "number_text.h"

#include "decimal_digits.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace tavrel {
namespace {

// Exact powers of ten as doubles; beyond 10^22 they are no longer exact.
constexpr double kExactPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                  1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// 10^n for n >= 0: exact up to 10^22, the correctly rounded double above
// and infinity past 10^308. Above 10^22 the C library's pow is not
// correctly rounded everywhere (glibc and the Windows runtime differ in the
// last bits of 10^23, 10^300 and 10^308), so the power is read from its
// decimal text instead, which the standard library rounds correctly on
// every platform.
double Pow10(std::int64_t n) {
    if (n <= 22) {
        return kExactPow10[n];
    }
    if (n > 308) {
        return std::numeric_limits<double>::infinity();
    }
    char text[8] = "1e";
    const auto written = std::to_chars(text + 2, text + sizeof text, n);
    double power = 0;
    std::from_chars(text, written.ptr, power);
    return power;
}

constexpr double kRoundingNudge = 1e-12;
constexpr double kLog10Of2 = 0.3010299956639812;

// Writes a finite double in general notation with `precision` significant
// digits by the result text's rules.
std::string GeneralText(double value, int precision) {
    if (std::isnan(value)) {
        return "nan";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-inf" : "inf";
    }
    if (value == 0) {
        return "0";
    }
    const bool negative = value < 0;
    const detail::Decimal17 d = detail::ToDecimal17(std::fabs(value));

    // Cut the 17 digits to `precision`, half up on the first dropped digit.
    std::uint64_t divisor = 1;
    for (int i = 0; i < 17 - precision; ++i) {
        divisor *= 10;
    }
    std::uint64_t kept = d.digits / divisor;
    const std::uint64_t firstDropped = (d.digits / (divisor / 10)) % 10;
    int exponent = d.exponent;
    std::uint64_t limit = 1;
    for (int i = 0; i < precision; ++i) {
        limit *= 10;
    }
    if (firstDropped >= 5 && ++kept == limit) {
        kept = limit / 10;
        ++exponent;
    }

    char digits[20];
    for (int i = precision - 1; i >= 0; --i) {
        digits[i] = static_cast<char>('0' + kept % 10);
        kept /= 10;
    }
    int used = precision;
    while (used > 1 && digits[used - 1] == '0') {
        --used;
    }

    // Written into a buffer first, so that the text is allocated once, if at
    // all: at most 20 characters, "-", 13 digits, ".", "e", a sign and three
    // exponent digits.
    char buffer[32];
    char* out = buffer;
    if (negative) {
        *out++ = '-';
    }
    if (exponent < -4 || exponent >= precision) {
        *out++ = digits[0];
        if (used > 1) {
            *out++ = '.';
            out = std::copy(digits + 1, digits + used, out);
        }
        *out++ = 'e';
        *out++ = exponent < 0 ? '-' : '+';
        const int magnitude = std::abs(exponent); // at most 324
        *out++ = static_cast<char>('0' + magnitude / 100);
        *out++ = static_cast<char>('0' + magnitude / 10 % 10);
        *out++ = static_cast<char>('0' + magnitude % 10);
    } else if (exponent < 0) {
        *out++ = '0';
        *out++ = '.';
        out = std::fill_n(out, -exponent - 1, '0');
        out = std::copy(digits, digits + used, out);
    } else {
        const int whole = exponent + 1;
        out = std::copy(digits, digits + whole, out);
        if (used > whole) {
            *out++ = '.';
            out = std::copy(digits + whole, digits + used, out);
        }
    }
    return std::string(buffer, out);
}

} // namespace

double RoundToPlaces(double value, std::int32_t places) {
    if (value == 0 || std::isnan(value) || std::isinf(value)) {
        return value;
    }
    const bool negative = value < 0;
    const double magnitude = std::fabs(value);
    const std::int64_t count = places; // -places must not overflow
    double p = 1;
    double v = magnitude;
    if (count > 0) {
        p = Pow10(count);
        v = magnitude * p;
        // More places than any double holds: nothing to round away, and the
        // scaled value would only overflow.
        if (std::isinf(v)) {
            return value;
        }
    } else if (count < 0) {
        p = Pow10(-count);
        if (std::isinf(p)) {
            // Every finite magnitude is far below half of such a unit.
            return negative ? -0.0 : 0.0;
        }
        v = magnitude / p;
    }
    const double w = v + kRoundingNudge;
    double n = std::floor(w);
    if (w - n >= 0.5) {
        n = n + 1;
    }
    double r = n;
    if (count > 0) {
        r = n / p;
    } else if (count < 0) {
        r = n * p;
    }
    return negative ? -r : r;
}

std::string NumberToText(double value) { return GeneralText(value, 13); }

std::string FloatToText(float value) {
    if (!std::isfinite(value)) {
        return GeneralText(static_cast<double>(value), 6);
    }
    // e: the exponent field less the bias, as a signed 8-bit number.
    const auto bits = std::bit_cast<std::uint32_t>(value);
    const auto e = static_cast<std::int8_t>(static_cast<std::uint8_t>(((bits >> 23) & 0xFF) - 127));
    int k = static_cast<int>(e * kLog10Of2);
    double s = Pow10(std::abs(k));
    const double magnitude = std::fabs(static_cast<double>(value));
    double y = k > 0 ? magnitude / s : magnitude * s;
    if (y >= 10) {
        s = s * 10;
        k = k + 1;
        y = y * 10000;
    } else if (y >= 1) {
        y = y * 100000;
    } else {
        s = s * 10;
        k = k - 1;
        y = y * 1000000;
    }
    const double z = y;
    double n = std::floor(z);
    if (z - n >= 0.5) {
        n = n + 1;
    }
    double r = k > 0 ? n * (s * 0.00001) : n / (s * 100000);
    if (value < 0) {
        r = -r;
    }
    return GeneralText(r, 6);
}

} // namespace tavrel
