// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The colour menu's items and the names a user reads or hears for a colour,
// as the window's design gives them to both front-ends, in Qt's types.

#include "band_color_table.h"
#include "menu_look.h"
#include "spoken_names.h"

#include <QRgb>
#include <QString>

#include <string_view>

namespace tavrel {

inline constexpr QRgb ToQRgb(design::Rgb colour) {
    return qRgb(colour.red, colour.green, colour.blue);
}

inline constexpr int kColorItemCount = static_cast<int>(design::kColourItems.size());

// A text of the shared design (UTF-8) as the toolkit's string.
inline QString DesignText(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// The name of the colour item at table position 1 to 13.
inline QString ColorItemName(int position) {
    return DesignText(design::kColourItems[static_cast<std::size_t>(position - 1)].name);
}

// The name a user hears or reads for a band's colour: the colour item's name
// for a table colour ("无色" without the menu's asterisk), else the RGB value.
inline QString BandColorName(BandColor color) {
    return QString::fromStdString(design::BandColourName(color));
}

} // namespace tavrel
