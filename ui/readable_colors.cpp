// SPDX-License-Identifier: GPL-3.0-or-later
#include "readable_colors.h"

#include "readable_contrast.h"

#include <QPalette>

namespace tavrel {
namespace {

// The rule is the design's, shared with the Windows window; colours cross
// in whole levels, as they are drawn.
design::Rgb ToRgb(const QColor& color) {
    // The conversion to RGB comes first so that colours given as HSV or CMYK still yield red,
    // green and blue levels from 0 to 255, which fit a byte. Alpha is dropped.
    const QColor rgb = color.toRgb();
    return {static_cast<std::uint8_t>(rgb.red()), static_cast<std::uint8_t>(rgb.green()),
            static_cast<std::uint8_t>(rgb.blue())};
}

} // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
    return design::ContrastRatio(ToRgb(a), ToRgb(b));
}

// Both colours cross to the design's type and the result crosses back, so this and the Windows
// window give the same level for the same pair.
QColor ReadableOn(const QColor& text, const QColor& background) {
    const design::Rgb readable = design::ReadableOn(ToRgb(text), ToRgb(background));
    return QColor(readable.red, readable.green, readable.blue);
}

void MakeTextsReadable(QPalette& palette) {
    const struct {
        QPalette::ColorRole text;
        QPalette::ColorRole background;
    } pairs[] = {
        {QPalette::WindowText, QPalette::Window}, {QPalette::ButtonText, QPalette::Button},
        {QPalette::Text, QPalette::Base},         {QPalette::Link, QPalette::Base},
        {QPalette::LinkVisited, QPalette::Base},
    };
    // Only the Active and Inactive groups are adjusted; the Disabled group keeps the theme's
    // colours.
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        for (const auto& pair : pairs) {
            // Each text colour is read and replaced within the same group, against that group's
            // background, so a pair that already reads well keeps its text colour.
            palette.setColor(
                group, pair.text,
                ReadableOn(palette.color(group, pair.text), palette.color(group, pair.background)));
        }
    }
}

} // namespace tavrel
