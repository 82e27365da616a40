// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Text that stays readable on whatever colours the desktop's theme gives:
// light, dark and high-contrast. Contrast is measured as WCAG 2.2 measures
// it, from the relative luminance of the two colours, and normal text needs
// 4.5:1.

#include "readable_contrast.h"

#include <QColor>

class QPalette;

namespace tavrel {

inline constexpr double kReadableContrast = design::kReadableContrast;

// WCAG's contrast ratio of two opaque colours, 1 to 21.
double ContrastRatio(const QColor& a, const QColor& b);

// The text colour itself when it reads at kReadableContrast or better on
// the background; otherwise the same hue made lighter (on a dark
// background) or darker (on a light one), just far enough to read.
QColor ReadableOn(const QColor& text, const QColor& background);

// Each text role of the palette made readable on the background it is
// drawn on, in every colour group: window text on the window, button text
// on the button face, text on the base, and the links on the base.
void MakeTextsReadable(QPalette& palette);

} // namespace tavrel
