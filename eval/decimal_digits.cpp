// SPDX-License-Identifier: GPL-3.0-or-later
#include "decimal_digits.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>

namespace tavrel::detail {
namespace {

__extension__ using Uint128 = unsigned __int128;

constexpr std::uint64_t kPow10[] = {
    1ULL,
    10ULL,
    100ULL,
    1000ULL,
    10000ULL,
    100000ULL,
    1000000ULL,
    10000000ULL,
    100000000ULL,
    1000000000ULL,
    10000000000ULL,
    100000000000ULL,
    1000000000000ULL,
    10000000000000ULL,
    100000000000000ULL,
    1000000000000000ULL,
    10000000000000000ULL,
    100000000000000000ULL,
    1000000000000000000ULL,
    10000000000000000000ULL,
};
constexpr std::uint64_t kLow17 = kPow10[16]; // smallest 17-digit number
constexpr std::uint64_t kHigh17 = kPow10[17];

Uint128 Pow10Wide(int n) {
    Uint128 p = 1;
    for (int i = 0; i < n; ++i) {
        p *= 10;
    }
    return p;
}

// An unsigned big integer, little-endian 32-bit limbs. Large enough for the
// biggest operand: 2 * 2^53 * 10^341 is below 2^1190.
class BigNum {
public:
    static constexpr int kLimbs = 40;

    explicit BigNum(std::uint64_t v = 0) {
        m_limb[0] = static_cast<std::uint32_t>(v);
        m_limb[1] = static_cast<std::uint32_t>(v >> 32);
        m_size = m_limb[1] != 0 ? 2 : (m_limb[0] != 0 ? 1 : 0);
    }

    void MulSmall(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (int i = 0; i < m_size; ++i) {
            const std::uint64_t t = std::uint64_t{m_limb[i]} * factor + carry;
            m_limb[i] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        if (carry != 0) {
            m_limb[m_size++] = static_cast<std::uint32_t>(carry);
        }
    }

    void MulPow10(int n) {
        while (n >= 9) {
            MulSmall(1000000000u);
            n -= 9;
        }
        if (n > 0) {
            MulSmall(static_cast<std::uint32_t>(kPow10[n]));
        }
    }

    void ShiftLeft(int bits) {
        if (m_size == 0 || bits == 0) {
            return;
        }
        const int words = bits / 32;
        const int rest = bits % 32;
        if (rest != 0) {
            std::uint32_t carry = 0;
            for (int i = 0; i < m_size; ++i) {
                const std::uint32_t next = m_limb[i] >> (32 - rest);
                m_limb[i] = (m_limb[i] << rest) | carry;
                carry = next;
            }
            if (carry != 0) {
                m_limb[m_size++] = carry;
            }
        }
        if (words != 0) {
            for (int i = m_size - 1; i >= 0; --i) {
                m_limb[i + words] = m_limb[i];
            }
            std::fill(m_limb, m_limb + words, 0u);
            m_size += words;
        }
    }

    // this * factor, for a factor below 2^64.
    BigNum Times(std::uint64_t factor) const {
        BigNum out;
        Uint128 carry = 0;
        for (int i = 0; i < m_size; ++i) {
            const Uint128 t = Uint128{m_limb[i]} * factor + carry;
            out.m_limb[i] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        out.m_size = m_size;
        while (carry != 0) {
            out.m_limb[out.m_size++] = static_cast<std::uint32_t>(carry);
            carry >>= 32;
        }
        return out;
    }

    friend int Compare(const BigNum& a, const BigNum& b) {
        if (a.m_size != b.m_size) {
            return a.m_size < b.m_size ? -1 : 1;
        }
        for (int i = a.m_size - 1; i >= 0; --i) {
            if (a.m_limb[i] != b.m_limb[i]) {
                return a.m_limb[i] < b.m_limb[i] ? -1 : 1;
            }
        }
        return 0;
    }

private:
    std::uint32_t m_limb[kLimbs + 4] = {};
    int m_size = 0;
};

struct Parts {
    std::uint64_t mantissa; // below 2^53
    int exponent;           // magnitude = mantissa * 2^exponent
};

Parts Split(double magnitude) {
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const int field = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (field == 0) {
        return {fraction, -1074};
    }
    return {fraction | (std::uint64_t{1} << 52), field - 1075};
}

// A first guess of the decimal exponent, exact or one too small: with
// 2^b <= m < 2^(b+1), floor(log10 m) is floor(b log10 2) or one more.
int GuessExponent(const Parts& p) {
    const int b = 63 - std::countl_zero(p.mantissa) + p.exponent;
    return static_cast<int>(std::floor(b * 0.30102999566398120));
}

// floor(m * 10^scale) and whether the dropped part is at least one half, for
// scale = 16 - exponent; returns false when the fast path does not apply.
bool ScaleFast(const Parts& p, int scale, std::uint64_t& quotient, bool& roundUp) {
    if (p.exponent >= 0) {
        if (p.exponent > 70) {
            return false;
        }
        const Uint128 m = Uint128{p.mantissa} << p.exponent;
        if (scale >= 0) {
            if (scale > 20) {
                return false;
            }
            const Uint128 q = m * Pow10Wide(scale);
            if (q >> 64 != 0) {
                return false;
            }
            quotient = static_cast<std::uint64_t>(q);
            roundUp = false;
            return true;
        }
        if (-scale > 38) {
            return false;
        }
        const Uint128 d = Pow10Wide(-scale);
        const Uint128 q = m / d;
        const Uint128 r = m % d;
        if (q >> 64 != 0) {
            return false;
        }
        quotient = static_cast<std::uint64_t>(q);
        roundUp = r >= d - r;
        return true;
    }
    const int shift = -p.exponent;
    if (scale < 0 || scale > 22 || shift > 127) {
        return false;
    }
    const Uint128 num = Uint128{p.mantissa} * Pow10Wide(scale);
    const Uint128 q = num >> shift;
    if (q >> 64 != 0) {
        return false;
    }
    const Uint128 r = num - (q << shift);
    quotient = static_cast<std::uint64_t>(q);
    roundUp = (r >> (shift - 1)) != 0;
    return true;
}

// The same through big integers: magnitude = num / den exactly.
void ScaleExact(const Parts& p, int scale, std::uint64_t& quotient, bool& roundUp) {
    BigNum num(p.mantissa);
    BigNum den(1);
    if (p.exponent > 0) {
        num.ShiftLeft(p.exponent);
    } else {
        den.ShiftLeft(-p.exponent);
    }
    if (scale > 0) {
        num.MulPow10(scale);
    } else {
        den.MulPow10(-scale);
    }
    // An estimate from extended precision lies within a few units of the
    // quotient; exact comparisons then settle it.
    const long double estimate =
        std::ldexp(static_cast<long double>(p.mantissa), p.exponent) * std::pow(10.0L, scale);
    std::uint64_t q = estimate < 1.0L ? 0 : static_cast<std::uint64_t>(std::min(estimate, 1.8e19L));
    while (q > 0 && Compare(den.Times(q), num) > 0) {
        --q;
    }
    while (Compare(den.Times(q + 1), num) <= 0) {
        ++q;
    }
    // Half up: the remainder num - q*den is at least den/2 exactly when
    // 2*num >= (2q + 1) * den.
    BigNum twiceNum = num;
    twiceNum.ShiftLeft(1);
    const BigNum bound = den.Times(2 * q + 1);
    quotient = q;
    roundUp = Compare(twiceNum, bound) >= 0;
}

// 10^s as a 128-bit mantissa and a binary exponent, 10^s ~ mantissa * 2^exponent with
// 2^127 <= mantissa < 2^128, cut toward zero; exact says that nothing was cut. Built by
// multiplying and dividing by ten one step at a time, each step cutting less than one unit of
// 2^-127, so no entry is more than 2^-118 below the true power.
struct Pow10Entry {
    Uint128 mantissa;
    int exponent;
    bool exact;
};

constexpr int kMinScale = -300; // 16 minus the largest decimal exponent, 308, and some room
constexpr int kMaxScale = 345;  // 16 minus the smallest, -324, plus one for a low first guess

constexpr auto kPow10Table = [] {
    std::array<Pow10Entry, kMaxScale - kMinScale + 1> table{};
    const Pow10Entry one{Uint128{1} << 127, -127, true};
    table[-kMinScale] = one;
    Pow10Entry e = one;
    for (int s = 1; s <= kMaxScale; ++s) {
        // m * 10 = (m + m / 4) * 8 while that stays below 2^128, else (m * 5 / 8) * 16.
        const Uint128 m = e.mantissa;
        if (m <= ~Uint128{0} - (m >> 2)) {
            e.exact = e.exact && (m & 3) == 0;
            e.mantissa = m + (m >> 2);
            e.exponent += 3;
        } else {
            e.exact = e.exact && (m & 7) == 0;
            e.mantissa = (m >> 3) * 5 + (((m & 7) * 5) >> 3);
            e.exponent += 4;
        }
        table[s - kMinScale] = e;
    }
    e = one;
    for (int s = -1; s >= kMinScale; --s) {
        // m / 10 = (m * 8 / 5) / 16 while m is below 1.25 * 2^127, else (m * 4 / 5) / 8.
        const Uint128 m = e.mantissa;
        const Uint128 q = m / 5;
        const Uint128 r = m % 5;
        e.exact = false;
        if (m < (Uint128{5} << 125)) {
            e.mantissa = q * 8 + r * 8 / 5;
            e.exponent -= 4;
        } else {
            e.mantissa = q * 4 + r * 4 / 5;
            e.exponent -= 3;
        }
        table[s - kMinScale] = e;
    }
    return table;
}();

// floor(m * 10^scale) and the half-up decision from the table above. The product is short of
// the true one by less than 2^-58 (the quotient stays below 10^18 < 2^60); it returns false
// when the fraction lies so close below one half or below one that this could matter.
bool ScaleApprox(const Parts& p, int scale, std::uint64_t& quotient, bool& roundUp) {
    if (scale < kMinScale || scale > kMaxScale) {
        return false;
    }
    const Pow10Entry& power = kPow10Table[scale - kMinScale];
    constexpr Uint128 kLow64 = ~std::uint64_t{0};
    // full = m * mantissa = top * 2^64 + bottom, a number of up to 181 bits.
    const Uint128 low = Uint128{p.mantissa} * (power.mantissa & kLow64);
    const Uint128 top = Uint128{p.mantissa} * (power.mantissa >> 64) + (low >> 64);
    const auto bottom = static_cast<std::uint64_t>(low);
    // value = full * 2^-shift; a quotient below 2^64 and a fraction of at most 128 bits need
    // the shift between 64 and 128.
    const int shift = -(p.exponent + power.exponent);
    if (shift < 64 || shift > 128) {
        return false;
    }
    const int topShift = shift - 64;
    const Uint128 q = top >> topShift;
    if (q >> 64 != 0) {
        return false;
    }
    // The fraction's leading 64 bits; only the first of them decides half up, the others say
    // how close it came.
    const Uint128 topFraction = top & ((Uint128{1} << topShift) - 1);
    const std::uint64_t lead = static_cast<std::uint64_t>(topFraction << (64 - topShift)) |
                               (topShift == 64 ? 0 : bottom >> topShift);
    constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
    if (!power.exact) {
        constexpr std::uint64_t kMargin = std::uint64_t{1} << 10; // 2^-54, well above 2^-58
        if ((lead < kHalf && lead >= kHalf - kMargin) || lead >= ~std::uint64_t{0} - kMargin) {
            return false;
        }
    }
    quotient = static_cast<std::uint64_t>(q);
    roundUp = lead >= kHalf;
    return true;
}

template <typename Scaler>
Decimal17 Convert(double magnitude, Scaler scaler) {
    const Parts p = Split(magnitude);
    int exponent = GuessExponent(p);
    for (;;) {
        std::uint64_t q = 0;
        bool roundUp = false;
        scaler(p, 16 - exponent, q, roundUp);
        if (q < kLow17) {
            --exponent;
            continue;
        }
        // One digit too many (the guess was one too small): drop it. What is dropped is at
        // least one half exactly when the dropped digit is 5 or more, whatever lies below.
        while (q >= kHigh17) {
            roundUp = q % 10 >= 5;
            q /= 10;
            ++exponent;
        }
        if (roundUp) {
            ++q;
            if (q == kHigh17) {
                return {kLow17, exponent + 1};
            }
        }
        return {q, exponent};
    }
}

} // namespace

Decimal17 ToDecimal17(double magnitude) {
    return Convert(magnitude, [](const Parts& p, int scale, std::uint64_t& q, bool& up) {
        if (!ScaleApprox(p, scale, q, up) && !ScaleFast(p, scale, q, up)) {
            ScaleExact(p, scale, q, up);
        }
    });
}

Decimal17 ToDecimal17Exact(double magnitude) {
    return Convert(magnitude, [](const Parts& p, int scale, std::uint64_t& q, bool& up) {
        ScaleExact(p, scale, q, up);
    });
}

} // namespace tavrel::detail
