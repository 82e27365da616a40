// SPDX-License-Identifier: GPL-3.0-or-later
#include "system_look.h"

#include "dpi_scale.h"
#include "readable_contrast.h"
#include "window_layout.h"

namespace tavrel::win32 {
namespace {

NONCLIENTMETRICSW MetricsAt(UINT dpi) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (!SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0, dpi)) {
        // Older systems: the metrics at the system's DPI, scaled.
        SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0);
        const UINT systemDpi = GetDpiForSystem();
        metrics.lfMessageFont.lfHeight =
            MulDiv(metrics.lfMessageFont.lfHeight, static_cast<int>(dpi), static_cast<int>(systemDpi));
        metrics.lfMenuFont.lfHeight =
            MulDiv(metrics.lfMenuFont.lfHeight, static_cast<int>(dpi), static_cast<int>(systemDpi));
    }
    return metrics;
}

COLORREF ReadableOnFace(int systemColour) {
    return ToColorRef(design::ReadableOn(ToRgb(GetSysColor(systemColour)), ToRgb(FaceColour())));
}

} // namespace

COLORREF ToColorRef(design::Rgb rgb) {
    return RGB(rgb.red, rgb.green, rgb.blue);
}

design::Rgb ToRgb(COLORREF color) {
    return {GetRValue(color), GetGValue(color), GetBValue(color)};
}

COLORREF FaceColour() {
    return GetSysColor(COLOR_BTNFACE);
}

COLORREF FaceTextColour() {
    return ReadableOnFace(COLOR_BTNTEXT);
}

COLORREF LinkColour() {
    return ReadableOnFace(COLOR_HOTLIGHT);
}

HFONT CreateGuiFont(UINT dpi) {
    const NONCLIENTMETRICSW metrics = MetricsAt(dpi);
    return CreateFontIndirectW(&metrics.lfMessageFont);
}

HFONT CreateMenuFont(UINT dpi) {
    const NONCLIENTMETRICSW metrics = MetricsAt(dpi);
    return CreateFontIndirectW(&metrics.lfMenuFont);
}

HFONT CreateResultFont(UINT dpi) {
    // The system's own face, the one its messages are written in, at a
    // character height of 24 design pixels, normal weight, upright; the
    // system's font links give it the Chinese of the error texts.
    LOGFONTW font = MetricsAt(dpi).lfMessageFont;
    font.lfHeight = -DpiScale{dpi}(design::kResultTextPixels);
    font.lfWidth = 0;
    font.lfWeight = FW_NORMAL;
    font.lfItalic = FALSE;
    font.lfUnderline = FALSE;
    font.lfStrikeOut = FALSE;
    return CreateFontIndirectW(&font);
}

} // namespace tavrel::win32
