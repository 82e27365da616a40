#include "readable_colors.h"

#include <QPalette>

#include <algorithm>
#include <cmath>

namespace tavrel {
namespace {

double Linear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& color) {
    const QColor rgb = color.toRgb();
    return 0.2126 * Linear(rgb.red()) + 0.7152 * Linear(rgb.green()) + 0.0722 * Linear(rgb.blue());
}

// The colour a fraction of the way from `from` to `to`, channel by channel.
QColor Mix(const QColor& from, const QColor& to, double t) {
    const auto channel = [t](int a, int b) {
        return static_cast<int>(std::lround(a + (b - a) * t));
    };
    const QColor f = from.toRgb();
    const QColor g = to.toRgb();
    return QColor(channel(f.red(), g.red()), channel(f.green(), g.green()),
                  channel(f.blue(), g.blue()));
}

} // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableOn(const QColor& text, const QColor& background) {
    if (ContrastRatio(text, background) >= kReadableContrast) {
        return text;
    }
    // Towards white or black, whichever stands further from the background;
    // the smallest step that reads, found by halving (the ratio grows
    // steadily along the way).
    const QColor white(255, 255, 255);
    const QColor black(0, 0, 0);
    const QColor end =
        ContrastRatio(white, background) >= ContrastRatio(black, background) ? white : black;
    double low = 0.0;
    double high = 1.0;
    for (int i = 0; i < 16; ++i) {
        const double mid = (low + high) / 2;
        if (ContrastRatio(Mix(text, end, mid), background) >= kReadableContrast) {
            high = mid;
        } else {
            low = mid;
        }
    }
    // `high` only ever takes a step whose colour, whole channels and all,
    // was found to read, or stays at the end itself: white or black, one of
    // which reads at 4.58:1 (the square root of 21) or better on any colour.
    return Mix(text, end, high);
}

void MakeTextsReadable(QPalette& palette) {
    const struct {
        QPalette::ColorRole text;
        QPalette::ColorRole background;
    } pairs[] = {
        {QPalette::WindowText, QPalette::Window}, {QPalette::ButtonText, QPalette::Button},
        {QPalette::Text, QPalette::Base},         {QPalette::Link, QPalette::Base},
        {QPalette::LinkVisited, QPalette::Base},
    };
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        for (const auto& pair : pairs) {
            palette.setColor(
                group, pair.text,
                ReadableOn(palette.color(group, pair.text), palette.color(group, pair.background)));
        }
    }
}

} // namespace tavrel
