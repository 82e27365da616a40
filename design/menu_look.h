// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The colour menu's look: each item drawn by the program, a swatch column
// with a gradient on the left, the swatch centred in it, the name in the
// platform's menu font, and a highlight blended over the item under the
// pointer or the keyboard's choice.

#include "rgb.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace tavrel::design {

struct ColourItem {
    std::string_view name; // UTF-8
    bool hasSwatch;
    Rgb swatch;
};

// The thirteen items in menu order; item k stands for colour-table position
// k. The swatch belongs to the look and is not the colour a choice paints
// (brown shows (136, 0, 21) but paints (128, 0, 0)); "无色*" has none.
inline constexpr std::array<ColourItem, 13> kColourItems = {{
    {"棕色", true, {136, 0, 21}},
    {"红色", true, {237, 27, 36}},
    {"橙色", true, {255, 127, 38}},
    {"黄色", true, {254, 242, 0}},
    {"绿色", true, {35, 177, 77}},
    {"蓝色", true, {63, 71, 204}},
    {"紫色", true, {163, 73, 163}},
    {"灰色", true, {127, 127, 127}},
    {"白色", true, {255, 255, 255}},
    {"黑色", true, {0, 0, 0}},
    {"金色", true, {255, 201, 13}},
    {"银色", true, {227, 227, 227}},
    {"无色*", false, {}},
}};

// The menu that holds the items; it never shows in a menu bar.
inline constexpr std::string_view kColourMenuCaption = "qqq";

// Geometry of an item at 96 DPI.
inline constexpr int kSwatchSize = 16;
inline constexpr int kColumnWidth = kSwatchSize + 6;
inline constexpr int kTextLeft = kSwatchSize + 11;
inline constexpr int kRightMargin = 16;
// Space above and below the taller of the swatch and the text, together.
inline constexpr int kItemPadding = 8;

constexpr int ItemHeight(int textHeight) {
    return std::max(kSwatchSize, textHeight) + kItemPadding;
}
constexpr int ItemWidth(int textWidth) {
    return kTextLeft + textWidth + kRightMargin;
}

// Colours of an item.
inline constexpr Rgb kItemBackground{249, 248, 247};
inline constexpr Rgb kColumnLeft{227, 239, 255};
inline constexpr Rgb kColumnRight{136, 174, 228};
inline constexpr Rgb kItemText{0, 0, 0};
inline constexpr Rgb kHighlight{255, 238, 194};
inline constexpr int kHighlightOpacity = 220; // of 255
inline constexpr Rgb kHighlightFrame{0, 0, 128};
inline constexpr Rgb kInnerShadow{204, 190, 155};
inline constexpr Rgb kOuterShadow{214, 203, 175};

// Column x of a swatch column `width` device pixels wide: the gradient's
// first colour at the left edge, its last at the right, rounded per channel.
inline Rgb ColumnColour(int x, int width) {
    const int steps = std::max(1, width - 1);
    const auto channel = [x, steps](int from, int to) {
        return static_cast<std::uint8_t>(
            std::lround(from + static_cast<double>(to - from) * x / steps));
    };
    return {channel(kColumnLeft.red, kColumnRight.red),
            channel(kColumnLeft.green, kColumnRight.green),
            channel(kColumnLeft.blue, kColumnRight.blue)};
}

// The highlight blended over a colour at its opacity, rounded to nearest.
constexpr Rgb Highlighted(Rgb under) {
    const auto blend = [](int below, int over) {
        return static_cast<std::uint8_t>(
            (over * kHighlightOpacity + below * (255 - kHighlightOpacity) + 127) / 255);
    };
    return {blend(under.red, kHighlight.red), blend(under.green, kHighlight.green),
            blend(under.blue, kHighlight.blue)};
}

} // namespace tavrel::design
