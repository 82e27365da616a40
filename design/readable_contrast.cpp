// SPDX-License-Identifier: GPL-3.0-or-later
#include "readable_contrast.h"

#include <algorithm>
#include <cmath>

namespace tavrel::design {
namespace {

double Linear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(Rgb colour) {
    return 0.2126 * Linear(colour.red) + 0.7152 * Linear(colour.green) +
           0.0722 * Linear(colour.blue);
}

// The colour a fraction of the way from `from` to `to`, channel by channel,
// in whole levels.
Rgb Mix(Rgb from, Rgb to, double t) {
    const auto channel = [t](int a, int b) {
        return static_cast<std::uint8_t>(std::lround(a + (b - a) * t));
    };
    return {channel(from.red, to.red), channel(from.green, to.green),
            channel(from.blue, to.blue)};
}

} // namespace

double ContrastRatio(Rgb a, Rgb b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgb ReadableOn(Rgb text, Rgb background) {
    if (ContrastRatio(text, background) >= kReadableContrast) {
        return text;
    }
    // Towards white or black, whichever stands further from the background;
    // the smallest step that reads, found by halving (the ratio grows
    // steadily along the way). `high` only ever takes a step whose colour,
    // whole channels and all, was found to read, or stays at the end itself:
    // white or black, one of which reads at 4.58:1 (the square root of 21)
    // or better on any colour.
    const Rgb white{255, 255, 255};
    const Rgb black{0, 0, 0};
    const Rgb end = ContrastRatio(white, background) >= ContrastRatio(black, background) ? white
                                                                                          : black;
    double low = 0.0;
    double high = 1.0;
    for (int i = 0; i < 16; ++i) {
        const double mid = (low + high) / 2;
        if (ContrastRatio(Mix(text, end, mid), background) >= kReadableContrast) {
            high = mid;
        } else {
            low = mid;
        }
    }
    return Mix(text, end, high);
}

} // namespace tavrel::design
