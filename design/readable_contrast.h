// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Text that stays readable on whatever colours a desktop's theme gives:
// light, dark and high-contrast. Contrast is measured as WCAG 2.2 measures
// it, from the relative luminance of the two colours, and normal text needs
// 4.5:1.

#include "rgb.h"

namespace tavrel::design {

inline constexpr double kReadableContrast = 4.5;

// WCAG's contrast ratio of two opaque colours, 1 to 21.
double ContrastRatio(Rgb a, Rgb b);

// The text colour itself when it reads at kReadableContrast or better on
// the background; otherwise the same hue made lighter (on a dark
// background) or darker (on a light one), just far enough to read.
Rgb ReadableOn(Rgb text, Rgb background);

} // namespace tavrel::design
