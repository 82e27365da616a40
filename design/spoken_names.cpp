// SPDX-License-Identifier: GPL-3.0-or-later
#include "spoken_names.h"

#include "menu_look.h"

#include <cstdint>
#include <cstdio>

namespace tavrel::design {

// Matches against kStandardBandColors rather than the live table, so a colour is named even before
// the table is filled; position p pairs kStandardBandColors[p - 1] with kColourItems[p - 1].
std::string BandColourName(BandColor colour) {
    for (int position = 1; position <= kBandColorCount; ++position) {
        if (kStandardBandColors[static_cast<std::size_t>(position - 1)] == colour) {
            std::string name(kColourItems[static_cast<std::size_t>(position - 1)].name);
            // Drops the menu's asterisk, so "无色*" is spoken as "无色".
            std::erase(name, '*');
            return name;
        }
    }
    // BandColor keeps red in the low byte, so printing the low byte first gives RRGGBB: 0x123456
    // prints "563412". The high byte is never printed.
    const auto bits = static_cast<std::uint32_t>(colour);
    char rgb[8];
    std::snprintf(rgb, sizeof rgb, "%02X%02X%02X", bits & 0xFFu, (bits >> 8) & 0xFFu,
                  (bits >> 16) & 0xFFu);
    return std::string("其他颜色 #") + rgb;
}

std::string BandSpokenName(int bandNumber, BandColor colour) {
    std::string name;
    // A band number outside 1 to 5 gets no place, so its name starts with "：".
    if (bandNumber >= 1 && bandNumber <= 5) {
        name = kBandPlaceNames[bandNumber - 1];
    }
    return name + "：" + BandColourName(colour);
}

std::string BandPressDescription(std::string_view keyText) {
    if (keyText.empty()) {
        return "按下鼠标左键选择这一环的颜色";
    }
    return "按 " + std::string(keyText) + " 或按下鼠标左键选择这一环的颜色";
}

} // namespace tavrel::design
