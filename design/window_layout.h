// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main window as it is designed at 96 DPI: the caption, the outer size,
// every control's place in its parent's client coordinates and its text, the
// two band layouts and the drawing's colours. Each front-end builds its
// window from these and scales them in one place of its own.

#include "rgb.h"

#include <array>
#include <string_view>

namespace tavrel::design {

inline constexpr std::string_view kCaption = "Tavrelv1.2";
// Frame and caption bar included.
inline constexpr int kOuterWidth = 407;
inline constexpr int kOuterHeight = 387;

struct Place {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

enum class Control {
    GroupBox,     // 分组框1, in the window
    TypeLabel,    // 标签4, in the group box
    FourBands,    // 单选框1
    FiveBands,    // 单选框2
    ColourLabel,  // 标签2
    Body,         // 外形框1
    LeadWire,     // 标签1
    ResultLabel,  // 标签3
    ResultBox,    // 编辑框1
    MenuSkin,     // 超级菜单1, never shown
    Credits,      // 简单超文本框1, in the window
};

struct ControlDesign {
    Control control;
    std::string_view name; // the control's name, UTF-8
    Place place;
    std::string_view text; // UTF-8; empty where the control shows none
};

// In stacking order, top-most first within each parent.
inline constexpr std::array<ControlDesign, 11> kControls = {{
    {Control::GroupBox, "分组框1", {28, 16, 344, 288}, "Tavrel"},
    {Control::TypeLabel, "标签4", {40, 15, 120, 24}, "点击选择电阻类型："},
    {Control::ResultLabel, "标签3", {40, 188, 120, 24}, "当前颜色的电阻值为："},
    {Control::ColourLabel, "标签2", {40, 68, 120, 24}, "点击选择电阻颜色："},
    {Control::MenuSkin, "超级菜单1", {304, 33, 26, 26}, ""},
    {Control::ResultBox, "编辑框1", {38, 219, 256, 48}, ""},
    {Control::FiveBands, "单选框2", {186, 41, 56, 24}, "五环"},
    {Control::FourBands, "单选框1", {96, 41, 48, 24}, "四环"},
    {Control::Body, "外形框1", {39, 99, 256, 72}, ""},
    {Control::LeadWire, "标签1", {21, 131, 294, 6}, ""},
    {Control::Credits, "简单超文本框1", {100, 312, 220, 42}, ""},
}};

constexpr const ControlDesign& Design(Control control) {
    for (const ControlDesign& design : kControls) {
        if (design.control == control) {
            return design;
        }
    }
    return kControls[0]; // unreachable: every control is in the table
}

// The bands 图片框1 to 图片框5, in the body's client coordinates: all share
// a top, width and height; their left edges depend on the layout. In the
// four-band layout band 3 is hidden and keeps its five-band place.
inline constexpr std::string_view kBandNames[5] = {"图片框1", "图片框2", "图片框3", "图片框4",
                                                   "图片框5"};
inline constexpr int kBandTop = 1;
inline constexpr int kBandWidth = 25;
inline constexpr int kBandHeight = 70;
inline constexpr std::array<int, 5> kFiveBandLefts = {35, 75, 115, 155, 195};
inline constexpr std::array<int, 5> kFourBandLefts = {50, 95, 115, 140, 185};

// The colour-table positions that the bands carry at start: brown, red,
// orange, black, green.
inline constexpr std::array<int, 5> kInitialBandPositions = {1, 2, 3, 10, 5};

// The resistor body: filled in this colour, then a one-pixel black outline
// whose corners are quarters of an ellipse a fifth of the body's width wide
// and a fifth of its height high, each rounded down.
inline constexpr Rgb kBodyColour{196, 240, 240};
inline constexpr Rgb kBodyOutline{0, 0, 0};

// The result box: black on white, a face of the platform's choosing at 24
// pixels.
inline constexpr int kResultTextPixels = 24;
inline constexpr Rgb kResultText{0, 0, 0};
inline constexpr Rgb kResultBackground{255, 255, 255};

// The lead wire's row y of a wire `height` rows high: grey at the edges,
// white at mid-height, each half a linear step whose fraction is cut to a
// whole level (rows 128, 170, 212, 255, 213, 171 for the 6-row wire).
constexpr Rgb LeadWireRow(int y, int height) {
    constexpr int stops[3] = {128, 255, 128};
    const int segment = height / 2;
    int level = stops[0];
    if (segment > 0) {
        const int k = y / segment;
        if (k >= 2) {
            level = stops[2];
        } else {
            const double f = static_cast<double>(y % segment) / segment;
            level = stops[k] + static_cast<int>(f * (stops[k + 1] - stops[k]));
        }
    }
    const auto v = static_cast<std::uint8_t>(level);
    return {v, v, v};
}

} // namespace tavrel::design
