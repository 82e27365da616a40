#include "spoken_names.h"

#include "menu_look.h"

#include <cstdint>
#include <cstdio>

namespace tavrel::design {

std::string BandColourName(BandColor colour) {
    for (int position = 1; position <= kBandColorCount; ++position) {
        if (kStandardBandColors[static_cast<std::size_t>(position - 1)] == colour) {
            std::string name(kColourItems[static_cast<std::size_t>(position - 1)].name);
            std::erase(name, '*');
            return name;
        }
    }
    const auto bits = static_cast<std::uint32_t>(colour);
    char rgb[8];
    std::snprintf(rgb, sizeof rgb, "%02X%02X%02X", bits & 0xFFu, (bits >> 8) & 0xFFu,
                  (bits >> 16) & 0xFFu);
    return std::string("其他颜色 #") + rgb;
}

} // namespace tavrel::design
