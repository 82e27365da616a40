#pragma once

#include "band_color_table.h"

#include <QRgb>
#include <QString>

#include <array>

namespace tavrel {

// The thirteen colour items of the colour menu in table order: item k stands
// for table position k. The swatch is what the menu shows beside the name; it
// belongs to the menu's look and is not the colour a choice paints (brown
// shows (136, 0, 21) but paints (128, 0, 0)). "无色*" has no swatch.
struct ColorItem {
    const char* name; // UTF-8
    bool hasSwatch;
    QRgb swatch;
};

inline constexpr std::array<ColorItem, 13> kColorItems = {{
    {"棕色", true, 0xFF880015},
    {"红色", true, 0xFFED1B24},
    {"橙色", true, 0xFFFF7F26},
    {"黄色", true, 0xFFFEF200},
    {"绿色", true, 0xFF23B14D},
    {"蓝色", true, 0xFF3F47CC},
    {"紫色", true, 0xFFA349A3},
    {"灰色", true, 0xFF7F7F7F},
    {"白色", true, 0xFFFFFFFF},
    {"黑色", true, 0xFF000000},
    {"金色", true, 0xFFFFC90D},
    {"银色", true, 0xFFE3E3E3},
    {"无色*", false, 0},
}};

inline QString ColorItemName(int position) {
    return QString::fromUtf8(kColorItems[static_cast<std::size_t>(position - 1)].name);
}

// The name a user hears or reads for a band's colour: the colour item's name
// for a table colour ("无色" without the menu's asterisk), else the RGB value.
inline QString BandColorName(BandColor color) {
    for (int position = 1; position <= kBandColorCount; ++position) {
        if (kStandardBandColors[static_cast<std::size_t>(position - 1)] == color) {
            QString name = ColorItemName(position);
            name.remove(QLatin1Char('*'));
            return name;
        }
    }
    const auto bits = static_cast<std::uint32_t>(color);
    const QString rgb = QStringLiteral("%1").arg(
        (bits & 0xFF) << 16 | (bits & 0xFF00) | ((bits >> 16) & 0xFF), 6, 16, QLatin1Char('0'));
    return QStringLiteral("其他颜色 #") + rgb.toUpper();
}

} // namespace tavrel
