// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a screen reader says for the parts of the window that the program
// draws itself: each band's place, the colour it carries, and the names of
// the drawing and the result.

#include "band_color_table.h"

#include <string>
#include <string_view>

namespace tavrel::design {

// Bands 1 to 5 by their role on the resistor.
inline constexpr std::string_view kBandPlaceNames[5] = {"第一环", "第二环", "第三环", "倍率环",
                                                        "误差环"};
inline constexpr std::string_view kBodyName = "电阻";
inline constexpr std::string_view kBodyDescription = "电阻的色环图";
inline constexpr std::string_view kLeadWireName = "引线";
inline constexpr std::string_view kResultName = "电阻值";
inline constexpr std::string_view kResultDescription = "当前颜色的电阻值和误差，或出错的色环";
inline constexpr std::string_view kCreditsName = "关于";

// The name a user hears or reads for a band's colour: the colour item's name
// for a table colour ("无色" without the menu's asterisk), else "其他颜色 #"
// and the colour as RRGGBB. UTF-8.
std::string BandColourName(BandColor colour);

// A band as a screen reader names it, its place and its colour
// ("第一环：棕色"), and how to press it: with its key where it has one
// (the key as the platform writes it, "Ctrl+1"), else with the mouse.
std::string BandSpokenName(int bandNumber, BandColor colour);
std::string BandPressDescription(std::string_view keyText);

} // namespace tavrel::design
