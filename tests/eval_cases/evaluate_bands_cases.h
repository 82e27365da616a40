// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "band_color_table.h"
#include "evaluate_bands.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

// The result texts of the evaluation: rows written out by hand, and an independent model of the
// colour code for the sweep over every combination. Standard C++ only, so that the Linux QtTest
// program and the Windows runner check the same cases.
namespace eval_cases {

using tavrel::BandColor;

// The five error texts as the result box shows them, written out here so that a slip in the
// program's own texts shows; the brackets are ASCII.
inline constexpr const char* kFirstDigitWrong = "有效数字(第一环)错误";
inline constexpr const char* kSecondDigitWrong = "有效数字(第二环)错误";
inline constexpr const char* kThirdDigitWrong = "有效数字(第三环)错误";
inline constexpr const char* kToleranceWrong = "误差(右一)错误";
inline constexpr const char* kMultiplierWrong = "倍率(右二)错误";

// The value stored for "no colour", the thirteenth entry of the table. Only its top byte is set,
// so it lies outside the 0x00BBGGRR range that every other colour uses, and the rows below treat
// it as a negative BandColor.
inline constexpr BandColor kNoColour = static_cast<BandColor>(0xFF000000u);
// The two extremes of BandColor, used as band values that no table entry can hold.
inline constexpr BandColor kIntMin = std::numeric_limits<BandColor>::min();
inline constexpr BandColor kIntMax = std::numeric_limits<BandColor>::max();

// The enumerators follow the table's order, from Brown as 0 to None as 12, and each one indexes
// kMeaning. The table position of a colour is its enumerator plus one.
enum Colour {
    Brown,
    Red,
    Orange,
    Yellow,
    Green,
    Blue,
    Violet,
    Grey,
    White,
    Black,
    Gold,
    Silver,
    None
};
// Must equal both the number of enumerators and the number of rows in kMeaning, because the sweep
// loops from 0 to this bound.
inline constexpr int kColours = 13;

// What each colour means in each place, in table order. No digit or no unit marks a colour
// that is not allowed in that place; the multiplier is 10^power of the unit.
struct Meaning {
    // Used in the tags and in the sweep's report of the first mismatch.
    const char* name;
    // The value written to the table for this colour, and the value that InColours passes to the
    // evaluation.
    BandColor color;
    // kNo marks a colour that is not allowed as a digit band; this makes ErrorOf fail at the first
    // digit band that holds such a colour.
    int digit;
    // The exponent applied to the digits. For example, red has power 2 and unit "Ω", so the digits
    // 47 become 4700Ω.
    int power;
    // A null unit marks a colour that is not allowed as a multiplier. Grey, white and no colour
    // have none.
    const char* unit;
    // The tolerance's number without "±" and "%". A null value marks a colour that is not allowed
    // as a tolerance.
    const char* tolerance;
};

// Any negative digit would do here, because the code only compares digits with kNo and never reads
// them as numbers when they equal it.
inline constexpr int kNo = -1;
// The rows must stay in the enum's order, since each is indexed by a Colour. The three unit groups
// (Ω, KΩ, MΩ) restart their power at 0, so orange means ×1K and blue means ×1M.
inline constexpr Meaning kMeaning[kColours] = {
    {"brown", 0x000080, 1, 1, "Ω", "1"},
    {"red", 0x0000FF, 2, 2, "Ω", "2"},
    {"orange", 0x0080FF, 3, 0, "KΩ", nullptr},
    {"yellow", 0x00FFFF, 4, 1, "KΩ", nullptr},
    {"green", 0x00FF00, 5, 2, "KΩ", "0.5"},
    {"blue", 0xFF0000, 6, 0, "MΩ", "0.25"},
    {"violet", 0xFF0090, 7, 1, "MΩ", "0.1"},
    {"grey", 0x808080, 8, 0, nullptr, "0.05"},
    {"white", 0xFFFFFF, 9, 0, nullptr, nullptr},
    {"black", 0x000000, 0, 0, "Ω", nullptr},
    {"gold", 0x00D8D8, kNo, -1, "Ω", "5"},
    {"silver", 0xECECEC, kNo, -2, "Ω", "10"},
    {"no colour", kNoColour, kNo, 0, nullptr, "20"},
};

// One row: the band count, the five band colours and the result text.
struct BandsCase {
    // Named by the test framework that runs the case, and prefixed in some lists to show which
    // state the table is in.
    std::string tag;
    // Four bands read two digits; any other count reads three.
    int bandMode;
    BandColor band1, band2, band3, multiplier, tolerance;
    std::string expected;
};

// digits x 10^power in plain decimal notation: 47 and -2 give 0.47, 10 and -2 give 0.1.
inline std::string DecimalText(int digits, int power) {
    // Zero digits give "0" at any power, which avoids texts such as "000" or "0.00".
    if (digits == 0) {
        return "0";
    }
    std::string text = std::to_string(digits);
    // A positive power appends zeros, so 47 with power 3 gives "47000".
    if (power >= 0) {
        return text.append(static_cast<std::size_t>(power), '0');
    }
    const std::size_t places = static_cast<std::size_t>(-power);
    // Pads with leading zeros so that at least one digit stays before the point. For example, 5
    // with power -2 becomes "005", which splits into "0" and "05", giving "0.05".
    if (text.size() <= places) {
        text = std::string(places + 1 - text.size(), '0') + text;
    }
    std::string fraction = text.substr(text.size() - places);
    text.resize(text.size() - places);
    // Drops the fraction's trailing zeros. If the fraction is all zeros, find_last_not_of returns
    // npos, npos + 1 wraps to 0, and the whole fraction is erased. So 100 with power -2 gives "1"
    // with no point.
    fraction.erase(fraction.find_last_not_of('0') + 1);
    if (!fraction.empty()) {
        text += '.';
        text += fraction;
    }
    return text;
}

// The result for table colours, worked out from the meanings above alone, in pieces that the
// sweep reuses: the first wrong band's error, or the value with its unit and the tolerance with
// its "±" and "%".
inline const char* ErrorOf(Colour b1, Colour b2, Colour b3, Colour multiplier, Colour tolerance) {
    // The order of these checks is part of what is tested: the three digit bands come first (band
    // 3 is checked even with four bands), then the tolerance, then the multiplier. The first check
    // that fails names the error.
    if (kMeaning[b1].digit == kNo) {
        return kFirstDigitWrong;
    }
    if (kMeaning[b2].digit == kNo) {
        return kSecondDigitWrong;
    }
    if (kMeaning[b3].digit == kNo) {
        return kThirdDigitWrong;
    }
    if (kMeaning[tolerance].tolerance == nullptr) {
        return kToleranceWrong;
    }
    if (kMeaning[multiplier].unit == nullptr) {
        return kMultiplierWrong;
    }
    // A null return means every band is allowed in its place.
    return nullptr;
}

inline std::string ValueAndUnit(int bandMode, Colour b1, Colour b2, Colour b3, Colour multiplier) {
    // Any count other than 4 reads three digits. For example, brown, red and orange give 12 with
    // four bands and 123 with five.
    const int digits =
        bandMode == 4 ? kMeaning[b1].digit * 10 + kMeaning[b2].digit
                      : kMeaning[b1].digit * 100 + kMeaning[b2].digit * 10 + kMeaning[b3].digit;
    // The multiplier's unit must not be null. The callers in this file reach this line only once
    // ErrorOf has returned null, or after the sweep's valueAllowed check.
    return DecimalText(digits, kMeaning[multiplier].power) + kMeaning[multiplier].unit;
}

inline std::string ToleranceText(Colour tolerance) {
    // The tolerance must be allowed in its place; for example, green gives "±0.5%".
    return std::string("±") + kMeaning[tolerance].tolerance + "%";
}

inline std::string ExpectedResult(int bandMode, Colour b1, Colour b2, Colour b3, Colour multiplier,
                                  Colour tolerance) {
    if (const char* error = ErrorOf(b1, b2, b3, multiplier, tolerance)) {
        return error;
    }
    return ValueAndUnit(bandMode, b1, b2, b3, multiplier) + ToleranceText(tolerance);
}

// Walks the string one sequence at a time. The lead byte fixes the length: bytes below 0x80 stand
// alone; 0xC2–0xDF start two-byte sequences (0xC0 and 0xC1 could only start overlong ones);
// 0xE0–0xEF start three-byte sequences; 0xF0–0xF4 start four-byte sequences. Any other lead byte,
// including a stray continuation byte, fails.
inline bool IsValidUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto lead = static_cast<unsigned char>(s[i]);
        int length = 0;
        char32_t code = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07;
        } else {
            return false;
        }
        // A sequence that runs past the end of the string is rejected before any of its bytes are
        // read.
        if (i + length > s.size()) {
            return false;
        }
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(s[i + k]);
            // Every byte after the lead byte must have the form 10xxxxxx. Its low six bits are
            // shifted into the code point.
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            code = (code << 6) | (next & 0x3F);
        }
        // The smallest code point that needs each length, indexed by length; slots 0 and 1 are
        // never read. A value below the smallest for its length is overlong, and values from
        // 0xD800 to 0xDFFF are surrogates; both are rejected.
        const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

// Reads a plain decimal number without a sign, leading zeros, trailing zeros after the point
// or a trailing point.
inline bool ReadNumber(std::string_view& s) {
    // Consumes only what it accepts. On failure `s` is left as it was; on success only the number
    // is removed, and the rest stays for the next reader.
    std::size_t i = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        ++i;
    }
    // Rejects a missing integer part, and a leading zero followed by more digits. A lone "0"
    // passes, so "0.47" is read while "047" is rejected.
    if (i == 0 || (i > 1 && s[0] == '0')) {
        return false;
    }
    if (i < s.size() && s[i] == '.') {
        const std::size_t point = i++;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            ++i;
        }
        // A point must have at least one digit after it, and the last of those digits must not be
        // 0. This rejects both "47." and "4.70".
        if (i == point + 1 || s[i - 1] == '0') {
            return false;
        }
    }
    s.remove_prefix(i);
    return true;
}

// Leaves `s` unchanged when the literal does not match. This lets the caller try several
// alternatives in turn on the same input.
inline bool ReadLiteral(std::string_view& s, std::string_view literal) {
    if (!s.starts_with(literal)) {
        return false;
    }
    s.remove_prefix(literal.size());
    return true;
}

// Value, unit, "±", tolerance and "%", or one of the five error texts.
inline bool HasResultForm(std::string_view s) {
    // Anything that does not start with a digit, including the empty string, must match one of the
    // five error texts exactly; the empty string matches none of them.
    if (s.empty() || s[0] < '0' || s[0] > '9') {
        const std::string_view errors[] = {kFirstDigitWrong, kSecondDigitWrong, kThirdDigitWrong,
                                           kToleranceWrong, kMultiplierWrong};
        return std::find(std::begin(errors), std::end(errors), s) != std::end(errors);
    }
    if (!ReadNumber(s)) {
        return false;
    }
    // "Ω" cannot be a prefix of "KΩ" or "MΩ", so the order in which the three units are tried
    // makes no difference.
    if (!ReadLiteral(s, "Ω") && !ReadLiteral(s, "KΩ") && !ReadLiteral(s, "MΩ")) {
        return false;
    }
    // After the tolerance's number, nothing but a single "%" may remain.
    return ReadLiteral(s, "±") && ReadNumber(s) && s == "%";
}

// A row in table colours.
struct ColoursCase {
    const char* tag;
    int bandMode;
    Colour band1, band2, band3, multiplier, tolerance;
    const char* expected;
};

inline BandsCase InColours(std::string tag, int bandMode, Colour b1, Colour b2, Colour b3,
                           Colour multiplier, Colour tolerance, std::string expected) {
    // Turns each Colour into the value that its table entry holds, so a case written in names
    // reaches the evaluation as plain colour values.
    return {std::move(tag),
            bandMode,
            kMeaning[b1].color,
            kMeaning[b2].color,
            kMeaning[b3].color,
            kMeaning[multiplier].color,
            kMeaning[tolerance].color,
            std::move(expected)};
}

// Expected texts written by hand, independent of kMeaning and the model. For example, the "330M"
// row has digits 330, and blue has power 0 with unit MΩ, giving "330MΩ".
inline constexpr ColoursCase kWorkedResults[] = {
    {"unit from the multiplier band", 4, Yellow, Violet, Black, Orange, Gold, "47KΩ±5%"},
    {"red multiplier: 4700, not 4.7K", 4, Yellow, Violet, Black, Red, Gold, "4700Ω±5%"},
    {"black multiplier is x 1", 4, Yellow, Violet, Black, Black, Gold, "47Ω±5%"},
    {"gold: one decimal place", 4, Yellow, Violet, Black, Gold, Gold, "4.7Ω±5%"},
    {"silver: two decimal places", 4, Yellow, Violet, Black, Silver, Gold, "0.47Ω±5%"},
    {"no trailing zero", 4, Brown, Black, Black, Silver, Silver, "0.1Ω±10%"},
    {"all digits black", 4, Black, Black, Black, Black, Brown, "0Ω±1%"},
    {"no colour as tolerance", 4, Brown, Black, Black, Brown, None, "100Ω±20%"},
    {"largest four-band value", 4, White, White, Black, Violet, Grey, "990MΩ±0.05%"},
    {"band 3 takes no part with four bands", 4, Brown, Red, Orange, Black, Green, "12Ω±0.5%"},
    {"the same colours with five bands", 5, Brown, Red, Orange, Black, Green, "123Ω±0.5%"},
    {"the unit does not follow the size", 5, Brown, Black, Black, Red, Brown, "10000Ω±1%"},
    {"100K", 5, Brown, Black, Black, Orange, Brown, "100KΩ±1%"},
    {"330M", 5, Orange, Orange, Black, Blue, Blue, "330MΩ±0.25%"},
    {"2.2 with violet tolerance", 5, Red, Red, Black, Silver, Violet, "2.2Ω±0.1%"},
    {"99.9", 5, White, White, White, Gold, Brown, "99.9Ω±1%"},
    {"9.99", 5, White, White, White, Silver, Brown, "9.99Ω±1%"},
    {"largest value", 5, White, White, White, Violet, Grey, "9990MΩ±0.05%"},
    {"five black digits", 5, Black, Black, Black, Black, Silver, "0Ω±10%"},
    {"every count but 4 reads five bands", 6, Brown, Red, Orange, Black, Green, "123Ω±0.5%"},
    {"gold first digit", 4, Gold, Black, Black, Red, Gold, kFirstDigitWrong},
    {"no colour first digit", 4, None, Black, Black, Red, Gold, kFirstDigitWrong},
    {"silver second digit", 4, Brown, Silver, Black, Red, Gold, kSecondDigitWrong},
    {"band 3 is validated with four bands", 4, Brown, Black, Gold, Red, Gold, kThirdDigitWrong},
    {"the first failing check wins", 4, Gold, Silver, None, Grey, Black, kFirstDigitWrong},
    {"digit checks come first", 5, Brown, Black, Gold, Grey, Black, kThirdDigitWrong},
    {"orange tolerance", 4, Brown, Black, Black, Red, Orange, kToleranceWrong},
    {"yellow tolerance", 4, Brown, Black, Black, Red, Yellow, kToleranceWrong},
    {"white tolerance", 4, Brown, Black, Black, Red, White, kToleranceWrong},
    {"black tolerance resolves to 10", 4, Brown, Black, Black, Red, Black, kToleranceWrong},
    {"grey multiplier", 4, Brown, Black, Black, Grey, Gold, kMultiplierWrong},
    {"white multiplier", 4, Brown, Black, Black, White, Gold, kMultiplierWrong},
    {"no colour multiplier", 4, Brown, Black, Black, None, Gold, kMultiplierWrong},
    {"tolerance is validated before the multiplier", 4, Brown, Black, Black, Grey, Black,
     kToleranceWrong},
};

inline std::vector<BandsCase> WorkedResults() {
    std::vector<BandsCase> cases;
    for (const ColoursCase& c : kWorkedResults) {
        cases.push_back(InColours(c.tag, c.bandMode, c.band1, c.band2, c.band3, c.multiplier,
                                  c.tolerance, c.expected));
    }
    return cases;
}

// Each colour in each place, written out by hand (the sweep relies on the model above; these
// rows check the model too). The other places hold yellow, violet, black, a red multiplier and a
// gold tolerance; the digit places are read with five bands.
struct EachPlaceRow {
    // The colour placed, in turn, in each of the five places.
    Colour colour;
    const char* band1;
    const char* band2;
    const char* band3;
    // Band 3 with four bands: its digit takes no part in the value, but a colour that is no digit
    // still gives the third band's error.
    const char* band3FourBands;
    const char* multiplier;
    const char* tolerance;
};

// For example, brown as band 1 gives digits 1, 7 and 0 with five bands; the red multiplier (×100)
// makes that 17000Ω.
inline constexpr EachPlaceRow kEachColourInEachPlace[] = {
    // clang-format off
    {Brown, "17000Ω±5%", "41000Ω±5%", "47100Ω±5%", "4700Ω±5%", "470Ω±5%", "4700Ω±1%"},
    {Red, "27000Ω±5%", "42000Ω±5%", "47200Ω±5%", "4700Ω±5%", "4700Ω±5%", "4700Ω±2%"},
    {Orange, "37000Ω±5%", "43000Ω±5%", "47300Ω±5%", "4700Ω±5%", "47KΩ±5%", kToleranceWrong},
    {Yellow, "47000Ω±5%", "44000Ω±5%", "47400Ω±5%", "4700Ω±5%", "470KΩ±5%", kToleranceWrong},
    {Green, "57000Ω±5%", "45000Ω±5%", "47500Ω±5%", "4700Ω±5%", "4700KΩ±5%", "4700Ω±0.5%"},
    {Blue, "67000Ω±5%", "46000Ω±5%", "47600Ω±5%", "4700Ω±5%", "47MΩ±5%", "4700Ω±0.25%"},
    {Violet, "77000Ω±5%", "47000Ω±5%", "47700Ω±5%", "4700Ω±5%", "470MΩ±5%", "4700Ω±0.1%"},
    {Grey, "87000Ω±5%", "48000Ω±5%", "47800Ω±5%", "4700Ω±5%", kMultiplierWrong, "4700Ω±0.05%"},
    {White, "97000Ω±5%", "49000Ω±5%", "47900Ω±5%", "4700Ω±5%", kMultiplierWrong, kToleranceWrong},
    {Black, "7000Ω±5%", "40000Ω±5%", "47000Ω±5%", "4700Ω±5%", "47Ω±5%", kToleranceWrong},
    {Gold, kFirstDigitWrong, kSecondDigitWrong, kThirdDigitWrong, kThirdDigitWrong, "4.7Ω±5%", "4700Ω±5%"},
    {Silver, kFirstDigitWrong, kSecondDigitWrong, kThirdDigitWrong, kThirdDigitWrong, "0.47Ω±5%", "4700Ω±10%"},
    {None, kFirstDigitWrong, kSecondDigitWrong, kThirdDigitWrong, kThirdDigitWrong, kMultiplierWrong, "4700Ω±20%"},
    // clang-format on
};

// Builds six cases for each row, 78 in all. The digit places use five bands, and band 3 is tried
// with four bands as well. The multiplier and tolerance places use four bands, so their value is
// 47 before the multiplier.
inline std::vector<BandsCase> EachColourInEachPlace() {
    std::vector<BandsCase> cases;
    for (const EachPlaceRow& row : kEachColourInEachPlace) {
        const Colour c = row.colour;
        const std::string name = kMeaning[c].name;
        cases.push_back(InColours(name + " as band 1", 5, c, Violet, Black, Red, Gold, row.band1));
        cases.push_back(InColours(name + " as band 2", 5, Yellow, c, Black, Red, Gold, row.band2));
        cases.push_back(InColours(name + " as band 3", 5, Yellow, Violet, c, Red, Gold, row.band3));
        cases.push_back(InColours(name + " as band 3, four bands", 4, Yellow, Violet, c, Red, Gold,
                                  row.band3FourBands));
        cases.push_back(
            InColours(name + " as multiplier", 4, Yellow, Violet, Black, c, Gold, row.multiplier));
        cases.push_back(
            InColours(name + " as tolerance", 4, Yellow, Violet, Black, Red, c, row.tolerance));
    }
    return cases;
}

// A row in plain colour values.
struct ValuesCase {
    const char* tag;
    int bandMode;
    // Raw values, so that numbers which are in no table entry can be passed.
    BandColor band1, band2, band3, multiplier, tolerance;
    const char* expected;
};

// Takes any range of ValuesCase. The prefix lets the same rows appear twice with tags that differ.
inline std::vector<BandsCase> FromValues(const auto& rows, const std::string& tagPrefix = "") {
    std::vector<BandsCase> cases;
    for (const ValuesCase& c : rows) {
        cases.push_back({tagPrefix + c.tag, c.bandMode, c.band1, c.band2, c.band3, c.multiplier,
                         c.tolerance, c.expected});
    }
    return cases;
}

// A colour in no entry keeps its value and is judged as a plain signed number.
inline constexpr BandColor kBrown = kMeaning[Brown].color;
inline constexpr BandColor kRed = kMeaning[Red].color;
inline constexpr BandColor kBlack = kMeaning[Black].color;
inline constexpr BandColor kGold = kMeaning[Gold].color;

// A raw value that matches no entry is used as a number. For example, 10 as band 1 counts as the
// digit ten: 10 × 10 + 0 = 100, and the red multiplier (×100) makes 10000Ω. Likewise, 11 as a
// multiplier reads as gold: 10 × 0.1 = 1Ω.
inline constexpr ValuesCase kColoursOutsideTheTable[] = {
    // Above 13.
    {"14 as band 1", 4, 14, kBlack, kBlack, kRed, kGold, kFirstDigitWrong},
    {"0x123456 as band 1", 4, 0x123456, kBlack, kBlack, kRed, kGold, kFirstDigitWrong},
    {"INT32_MAX as band 2", 4, kBrown, kIntMax, kBlack, kRed, kGold, kSecondDigitWrong},
    {"0x123456 as band 3", 4, kBrown, kBlack, 0x123456, kRed, kGold, kThirdDigitWrong},
    {"0x123456 as multiplier", 4, kBrown, kBlack, kBlack, 0x123456, kGold, kMultiplierWrong},
    {"14 as multiplier", 4, kBrown, kBlack, kBlack, 14, kGold, kMultiplierWrong},
    {"0x123456 as tolerance", 4, kBrown, kBlack, kBlack, kRed, 0x123456, kToleranceWrong},
    {"14 as tolerance", 4, kBrown, kBlack, kBlack, kRed, 14, kToleranceWrong},

    // Small values pass by the rules of a position.
    {"5 as band 1 is the digit 5", 4, 5, kBlack, kBlack, kRed, kGold, "5000Ω±5%"},
    {"5 as band 3, five bands", 5, kBrown, kBlack, 5, kRed, kGold, "10500Ω±5%"},
    {"5 as multiplier is x 100K", 4, kBrown, kBlack, kBlack, 5, kGold, "1000KΩ±5%"},
    {"5 as tolerance is 0.5%", 4, kBrown, kBlack, kBlack, kRed, 5, "1000Ω±0.5%"},
    {"10 as band 1 is a digit ten", 4, 10, kBlack, kBlack, kRed, kGold, "10000Ω±5%"},
    {"10 in every digit band", 5, 10, 10, 10, kBlack, kGold, "1110Ω±5%"},
    {"10 as multiplier is black, x 1", 4, kBrown, kBlack, kBlack, 10, kGold, "10Ω±5%"},
    {"10 as tolerance", 4, kBrown, kBlack, kBlack, kRed, 10, kToleranceWrong},
    {"11 as band 1", 4, 11, kBlack, kBlack, kRed, kGold, kFirstDigitWrong},
    {"11 as multiplier is gold", 4, kBrown, kBlack, kBlack, 11, kGold, "1Ω±5%"},
    {"13 as tolerance is 20%", 4, kBrown, kBlack, kBlack, kRed, 13, "1000Ω±20%"},
    {"1 as band 2 is the digit 1", 4, kBrown, 1, kBlack, kRed, kGold, "1100Ω±5%"},

    // Negative values: a digit band gives its own error, never a negative resistance.
    {"-1 as band 1", 4, -1, kBlack, kBlack, kRed, kGold, kFirstDigitWrong},
    {"-1 as band 2", 4, kBrown, -1, kBlack, kRed, kGold, kSecondDigitWrong},
    {"-1 as band 3", 4, kBrown, kBlack, -1, kRed, kGold, kThirdDigitWrong},
    {"-1 as band 3, five bands", 5, kBrown, kBlack, -1, kRed, kGold, kThirdDigitWrong},
    {"-1 as multiplier", 4, kBrown, kBlack, kBlack, -1, kGold, kMultiplierWrong},
    {"-1 as tolerance", 4, kBrown, kBlack, kBlack, kRed, -1, kToleranceWrong},
    {"INT32_MIN as band 1", 4, kIntMin, kBlack, kBlack, kRed, kGold, kFirstDigitWrong},
    {"INT32_MIN as band 2", 5, kBrown, kIntMin, kBlack, kRed, kGold, kSecondDigitWrong},
    {"INT32_MIN as band 3", 4, kBrown, kBlack, kIntMin, kRed, kGold, kThirdDigitWrong},
    {"INT32_MIN as multiplier", 4, kBrown, kBlack, kBlack, kIntMin, kGold, kMultiplierWrong},
    {"INT32_MIN as tolerance", 4, kBrown, kBlack, kBlack, kRed, kIntMin, kToleranceWrong},
    {"too large band 1 before a negative band 2", 4, 0x123456, -7, kBlack, kRed, kGold,
     kFirstDigitWrong},
    {"negative band 2 before too large band 3", 4, kBrown, -7, 0x123456, kRed, kGold,
     kSecondDigitWrong},
    {"negative band 3 before a wrong tolerance", 4, kBrown, kBlack, -7, kRed, -7, kThirdDigitWrong},

    // No colour, 0xFF000000, resolves to 13 in every band.
    {"no colour as band 1", 4, kNoColour, kBlack, kBlack, kRed, kGold, kFirstDigitWrong},
    {"no colour as band 2", 4, kBrown, kNoColour, kBlack, kRed, kGold, kSecondDigitWrong},
    {"no colour as band 3", 4, kBrown, kBlack, kNoColour, kRed, kGold, kThirdDigitWrong},
    {"no colour as multiplier", 4, kBrown, kBlack, kBlack, kNoColour, kGold, kMultiplierWrong},
    {"no colour as tolerance", 4, kBrown, kBlack, kBlack, kRed, kNoColour, "1000Ω±20%"},
};

inline std::vector<BandsCase> ColoursOutsideTheTable() {
    return FromValues(kColoursOutsideTheTable);
}

// Band 4 reads four bands, every other count five.
inline constexpr int kBandCounts[] = {4, 5, 0, -1, 3, 6, kIntMin, kIntMax, -4};

inline std::vector<BandsCase> BandCounts() {
    std::vector<BandsCase> cases;
    for (const int count : kBandCounts) {
        // With brown, red and orange as digits, four bands give 12 and every other count gives
        // 123, each multiplied by black (×1) and followed by green's 0.5%.
        cases.push_back(InColours("band count " + std::to_string(count), count, Brown, Red, Orange,
                                  Black, Green, count == 4 ? "12Ω±0.5%" : "123Ω±0.5%"));
    }
    return cases;
}

// Against an all-zero table every band holding 0 becomes position 1, brown, and the standard
// colours resolve to nothing. A table never created reads the same. Each row runs in both
// states; the tag names the state.
inline constexpr ValuesCase kUnfilledTable[] = {
    {"zeros read brown, four bands", 4, 0, 0, 0, 0, 0, "110Ω±1%"},
    {"zeros read brown, five bands", 5, 0, 0, 0, 0, 0, "1110Ω±1%"},
    {"5 stays a digit", 4, 5, 0, 0, 0, 0, "510Ω±1%"},
    {"5 as multiplier", 5, 0, 0, 0, 5, 0, "11100KΩ±1%"},
    {"yellow is no colour of the table", 4, kMeaning[Yellow].color, kMeaning[Violet].color, 0,
     kMeaning[Orange].color, kGold, kFirstDigitWrong},
    {"no colour stays negative as tolerance", 4, 0, 0, 0, 0, kNoColour, kToleranceWrong},
};

// Callers run the rows once against an all-zero table and once with no table at all; the prefix
// tells the two runs apart. For example, zeros read as brown: 11 × 10 gives "110Ω±1%".
inline std::vector<BandsCase> UnfilledTable(bool created) {
    return FromValues(kUnfilledTable, created ? "all-zero table: " : "no table: ");
}

// All 13^5 colour combinations with four and with five bands against the model built from the
// meanings alone; every result must also be valid UTF-8 of the result's form. The expected texts
// are put together from their pieces as the loops go, to keep the sweep quick. Needs the filled
// colour table.
struct SweepResult {
    // Should reach 2 × 13^5 = 742586 when the sweep finishes.
    int checked = 0;
    int mismatches = 0;
    // Only the first mismatch is described; later ones are only counted in `mismatches`.
    std::string first; // the first mismatch, described
};

inline SweepResult EveryCombination() {
    // Texts for the tolerance colours that are allowed, built once. Entries for the colours that
    // are not allowed stay empty and are never compared, because those combinations expect an
    // error text.
    std::string toleranceTexts[kColours];
    for (int ct = 0; ct < kColours; ++ct) {
        if (kMeaning[ct].tolerance != nullptr) {
            toleranceTexts[ct] = ToleranceText(Colour(ct));
        }
    }
    SweepResult result;
    // Builds the full expected text through ExpectedResult, the slow path, only for the first
    // mismatch.
    const auto report = [&](int bandMode, const int(&c)[5], const std::string& actual) {
        if (result.mismatches++ == 0) {
            result.first = std::to_string(bandMode) + " bands,";
            for (const int colour : c) {
                result.first += std::string(" ") + kMeaning[colour].name;
            }
            result.first += ": got " + actual + ", expected " +
                            ExpectedResult(bandMode, Colour(c[0]), Colour(c[1]), Colour(c[2]),
                                           Colour(c[3]), Colour(c[4]));
        }
    };
    // Shared by the loop variables and by `report`, which reads the current combination from it.
    int c[5];
    for (const int bandMode : {4, 5}) {
        for (c[0] = 0; c[0] < kColours; ++c[0]) {
            for (c[1] = 0; c[1] < kColours; ++c[1]) {
                for (c[2] = 0; c[2] < kColours; ++c[2]) {
                    for (c[3] = 0; c[3] < kColours; ++c[3]) {
                        // The value depends on the first four bands alone, so it is built once per
                        // four-colour prefix rather than once for each of the 13 tolerances. The
                        // tolerance check is left to ErrorOf in the inner loop.
                        const bool valueAllowed =
                            kMeaning[c[0]].digit != kNo && kMeaning[c[1]].digit != kNo &&
                            kMeaning[c[2]].digit != kNo && kMeaning[c[3]].unit != nullptr;
                        const std::string value =
                            valueAllowed ? ValueAndUnit(bandMode, Colour(c[0]), Colour(c[1]),
                                                        Colour(c[2]), Colour(c[3]))
                                         : std::string();
                        for (c[4] = 0; c[4] < kColours; ++c[4]) {
                            const std::string actual = tavrel::EvaluateBands(
                                bandMode, kMeaning[c[0]].color, kMeaning[c[1]].color,
                                kMeaning[c[2]].color, kMeaning[c[3]].color, kMeaning[c[4]].color);
                            const std::string_view view = actual;
                            const char* error = ErrorOf(Colour(c[0]), Colour(c[1]), Colour(c[2]),
                                                        Colour(c[3]), Colour(c[4]));
                            // Without building the expected string, the length check together with
                            // the matching prefix and suffix amounts to equality with the value
                            // followed by the tolerance text.
                            const bool right =
                                error != nullptr
                                    ? view == error
                                    : view.size() == value.size() + toleranceTexts[c[4]].size() &&
                                          view.starts_with(value) &&
                                          view.ends_with(toleranceTexts[c[4]]);
                            ++result.checked;
                            // Even a text that matches the model must also be valid UTF-8 and of
                            // the result form.
                            if (!right || !IsValidUtf8(view) || !HasResultForm(view)) {
                                report(bandMode, c, actual);
                            }
                        }
                    }
                }
            }
        }
    }
    return result;
}

// The checks of the result form reject what they must, so that the sweep proves something.
struct BytesCase {
    const char* tag;
    std::string_view bytes;
    bool valid;
};

// Each false row breaks exactly one rule of HasResultForm or ReadNumber. The Latin-1 row splits
// its literal so that the hex escape ends before the "5"; a hex escape would otherwise take in
// every hex digit that follows it.
inline constexpr BytesCase kResultForms[] = {
    {"value", "47KΩ±5%", true},
    {"decimals", "0.47Ω±0.05%", true},
    {"error text", kMultiplierWrong, true},
    {"error text with full-width brackets", "有效数字（第一环）错误", false},
    {"trailing zero", "4.70Ω±5%", false},
    {"trailing point", "47.Ω±5%", false},
    {"leading zero", "047Ω±5%", false},
    {"comma", "4,7Ω±5%", false},
    {"exponent", "1e+015Ω±5%", false},
    {"negative", "-47Ω±5%", false},
    {"unit missing", "47±5%", false},
    {"kilo in lower case", "47kΩ±5%", false},
    {"percent missing", "47Ω±5", false},
    {"space", "47 Ω±5%", false},
    {"plus-minus in Latin-1",
     "47Ω\xB1"
     "5%",
     false},
    {"empty", "", false},
};

// Each false row trips a different check of IsValidUtf8: a lead byte outside the allowed ranges, a
// sequence cut short, a value below the smallest for its length, a surrogate, or a value above
// U+10FFFF.
inline constexpr BytesCase kUtf8Checks[] = {
    {"ASCII", "47%", true},
    {"omega", "\xCE\xA9", true},
    {"CJK", "\xE8\xAF\xAF", true},
    {"four bytes", "\xF0\x9F\x98\x80", true},
    {"lone continuation", "\xA9", false},
    {"cut short", "\xCE", false},
    {"overlong", "\xC0\xAF", false},
    {"overlong three bytes", "\xE0\x80\xAF", false},
    {"surrogate", "\xED\xA0\x80", false},
    {"above U+10FFFF", "\xF4\x90\x80\x80", false},
    {"GBK omega", "\xA6\xB8", false},
};

} // namespace eval_cases
