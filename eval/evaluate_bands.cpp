// SPDX-License-Identifier: GPL-3.0-or-later
#include "evaluate_bands.h"

#include "number_text.h"

#include <array>
#include <bit>
#include <cmath>
#include <optional>

namespace tavrel {
namespace {

constexpr int kBlackPosition = 10;

struct Multiplier {
    float scale;
    const char* unit;
    std::int32_t places;
};

// Tolerance in percent by the tolerance band's position.
std::optional<float> ToleranceOf(std::int32_t position) {
    switch (position) {
    case 1: return 1.0f;
    case 2: return 2.0f;
    case 5: return 0.5f;
    case 6: return 0.25f;
    case 7: return 0.1f;
    case 8: return 0.05f;
    case 11: return 5.0f;
    case 12: return 10.0f;
    case 13: return 20.0f;
    default: return std::nullopt;
    }
}

// Scale, unit and decimal places by the multiplier band's position. The unit
// follows the band, never the size of the value: a red multiplier gives
// 4700Ω, not 4.7KΩ.
std::optional<Multiplier> MultiplierOf(std::int32_t position) {
    const auto power = [](int exponent) {
        return static_cast<float>(std::pow(10.0, static_cast<double>(exponent)));
    };
    switch (position) {
    case 1:
    case 2: return Multiplier{power(position), "Ω", 0};
    case 3:
    case 4:
    case 5: return Multiplier{power(position - 3), "KΩ", 0};
    case 6:
    case 7: return Multiplier{power(position - 6), "MΩ", 0};
    case kBlackPosition: return Multiplier{1.0f, "Ω", 0};
    // The single-precision 0.1 and 0.01; their error is rounded away below.
    case 11: return Multiplier{std::bit_cast<float>(0x3DCCCCCDu), "Ω", 1};
    case 12: return Multiplier{std::bit_cast<float>(0x3C23D70Au), "Ω", 2};
    default: return std::nullopt;
    }
}

} // namespace

std::string EvaluateBands(int bandMode, BandColor band1, BandColor band2, BandColor band3,
                          BandColor multiplierBand, BandColor toleranceBand) {
    // The table as it stands, read once for all five bands.
    std::array<BandColor, kBandColorCount> table{};
    for (int position = 1; position <= kBandColorCount; ++position) {
        table[position - 1] = BandColorAt(position);
    }
    const BandColor* const colors = table.data();

    // Each band becomes its colour's table position; a black digit band keeps
    // 0, its digit, and a colour in no entry keeps its value. Positions are
    // tried in ascending order, as for all bands at once: no band's result
    // depends on another band.
    const auto resolve = [colors](std::int32_t value, bool digitBand) {
        for (int position = 1; position <= kBandColorCount; ++position) {
            if (value == colors[position - 1] && !(digitBand && position == kBlackPosition)) {
                value = position;
            }
        }
        return value;
    };
    const std::int32_t digit1 = resolve(band1, true);
    const std::int32_t digit2 = resolve(band2, true);
    const std::int32_t digit3 = resolve(band3, true);

    // A digit is 0 to 10 here. A colour outside the table with a negative
    // value would otherwise pass and give a negative resistance.
    const auto isDigit = [](std::int32_t value) { return value >= 0 && value <= 10; };
    if (!isDigit(digit1)) {
        return kFirstDigitError;
    }
    if (!isDigit(digit2)) {
        return kSecondDigitError;
    }
    if (!isDigit(digit3)) {
        return kThirdDigitError;
    }

    const std::optional<float> tolerance = ToleranceOf(resolve(toleranceBand, false));
    if (!tolerance) {
        return kToleranceError;
    }
    const std::optional<Multiplier> multiplier = MultiplierOf(resolve(multiplierBand, false));
    if (!multiplier) {
        return kMultiplierError;
    }

    const double digits = bandMode == 4
                              ? static_cast<double>(digit1) * 10 + digit2
                              : static_cast<double>(digit1) * 100 + digit2 * 10.0 + digit3;
    const double value = digits * static_cast<double>(multiplier->scale);

    std::string text = NumberToText(RoundToPlaces(value, multiplier->places));
    text += multiplier->unit;
    text += "±";
    text += FloatToText(*tolerance);
    text += "%";
    return text;
}

} // namespace tavrel
