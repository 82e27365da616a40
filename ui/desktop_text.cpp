// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop_text.h"

#include <algorithm>

namespace tavrel {

namespace {

// The desktop font's size in points; a font given in pixels is taken at
// the 96 dots per inch of Qt's logical pixels.
double DesktopPoints(const QFont& desktopFont) {
    if (desktopFont.pointSizeF() > 0) {
        return desktopFont.pointSizeF();
    }
    return desktopFont.pixelSize() > 0 ? desktopFont.pixelSize() * 72.0 / 96.0
                                       : kDefaultDesktopPoints;
}

} // namespace

double TextZoom(const QFont& desktopFont) {
    return std::clamp(DesktopPoints(desktopFont) / kDefaultDesktopPoints, 1.0, kLargestTextZoom);
}

QFont WindowFont(const QFont& desktopFont) {
    QFont font = desktopFont;
    font.setPixelSize(kDesignTextPixels);
    return font;
}

QFont MenuFont(const QFont& desktopMenuFont, double zoom) {
    QFont font = desktopMenuFont;
    if (zoom <= 1.0) {
        return font;
    }
    if (font.pointSizeF() > 0) {
        font.setPointSizeF(font.pointSizeF() / zoom);
    } else if (font.pixelSize() > 0) {
        font.setPixelSize(std::max(1, static_cast<int>(font.pixelSize() / zoom + 0.5)));
    }
    return font;
}

} // namespace tavrel
