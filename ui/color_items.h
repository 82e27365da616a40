#pragma once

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

} // namespace tavrel
