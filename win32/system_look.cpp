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
    // No face named: the system's default face, at a character height of
    // 24 design pixels, normal weight, upright.
    LOGFONTW font{};
    font.lfHeight = -DpiScale{dpi}(design::kResultTextPixels);
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = CLEARTYPE_QUALITY;
    return CreateFontIndirectW(&font);
}

} // namespace tavrel::win32
