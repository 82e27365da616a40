// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace tavrel::detail {

// A positive finite double as 17 significant decimal digits rounded half up
// on its exact binary value: value ~ digits * 10^(exponent - 16), with digits
// from 10^16 to 10^17 - 1.
struct Decimal17 {
    std::uint64_t digits;
    int exponent;
};

Decimal17 ToDecimal17(double magnitude);

// The same, always through the exact big-number path; the fast path above is
// checked against it.
Decimal17 ToDecimal17Exact(double magnitude);

} // namespace tavrel::detail
