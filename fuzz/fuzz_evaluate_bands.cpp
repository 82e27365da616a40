// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes EvaluateBands with any band count and any five band values, under a
// filled, an all-zero or a released colour table. Beyond "no crash and no
// sanitizer report" every result must be well-formed UTF-8, must be one of the
// five error texts or a value text, unit, "±", tolerance text and "%", and
// must equal the text that a small model of the colour code predicts. The
// model is written from the colour-code rules (its own copy of the colour
// list, lookups instead of the library's resolution loop, exact decimal
// arithmetic instead of floating point), so it checks the library rather than
// repeating it. A violation stops the run with __builtin_trap().
//
// Input, little-endian, 25 bytes (missing bytes read as 0, extra bytes are
// ignored):
//   byte 0       bits 0-1: the table: 0 or 1 filled, 2 created but all zero,
//                3 released
//                bit 2 + i (i = 0 to 4): band i is taken from the colour list
//                at (its value mod 16) when that is below 13, a short cut to
//                the table colours for the mutator
//   bytes 1-4    band count (any value; 4 reads four bands, others five)
//   bytes 5-24   band 1, band 2, band 3, multiplier band, tolerance band
#include "band_color_table.h"
#include "evaluate_bands.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace {

enum class Table { kFilled, kZero, kReleased };

// The colours at positions 1 to 13.
constexpr std::int32_t kColours[13] = {
    0x000080,                               // 1 brown
    0x0000FF,                               // 2 red
    0x0080FF,                               // 3 orange
    0x00FFFF,                               // 4 yellow
    0x00FF00,                               // 5 green
    0xFF0000,                               // 6 blue
    0xFF0090,                               // 7 violet
    0x808080,                               // 8 grey
    0xFFFFFF,                               // 9 white
    0x000000,                               // 10 black
    0x00D8D8,                               // 11 gold
    0xECECEC,                               // 12 silver
    static_cast<std::int32_t>(0xFF000000u), // 13 no colour
};
constexpr int kBlack = 10;

const char* const kErrors[5] = {
    "有效数字(第一环)错误", "有效数字(第二环)错误", "有效数字(第三环)错误",
    "误差(右一)错误",       "倍率(右二)错误",
};
const char* const kUnits[3] = {"Ω", "KΩ", "MΩ"};
const char* const kTolerances[9] = {"1", "2", "0.5", "0.25", "0.1", "0.05", "5", "10", "20"};

struct Input {
    Table table;
    int bandMode;
    std::int32_t band[5];
};

std::uint32_t ReadU32(const std::uint8_t* data, std::size_t size, std::size_t offset) {
    std::uint8_t bytes[4] = {};
    for (std::size_t i = 0; i < 4 && offset + i < size; ++i) {
        bytes[i] = data[offset + i];
    }
    return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
           std::uint32_t{bytes[3]} << 24;
}

Input Decode(const std::uint8_t* data, std::size_t size) {
    const std::uint8_t control = size > 0 ? data[0] : 0;
    Input in{};
    switch (control & 3) {
    case 2:
        in.table = Table::kZero;
        break;
    case 3:
        in.table = Table::kReleased;
        break;
    default:
        in.table = Table::kFilled;
        break;
    }
    in.bandMode = static_cast<int>(ReadU32(data, size, 1));
    for (int i = 0; i < 5; ++i) {
        const std::uint32_t raw = ReadU32(data, size, 5 + 4 * static_cast<std::size_t>(i));
        if ((control >> (2 + i) & 1) != 0 && raw % 16 < 13) {
            in.band[i] = kColours[raw % 16];
        } else {
            in.band[i] = static_cast<std::int32_t>(raw);
        }
    }
    return in;
}

void SetTable(Table table) {
    switch (table) {
    case Table::kFilled:
        tavrel::FillBandColorTable(); // creates the table first when it is missing
        break;
    case Table::kZero:
        tavrel::CreateBandColorTable();
        break;
    case Table::kReleased:
        tavrel::ReleaseBandColorTable();
        break;
    }
}

// The value a band is judged by: the position of its colour, except that a
// black digit band is the digit 0 (which is black's colour value too). An
// all-zero or missing table reads 0 at every position, so there only the
// value 0 is found, at position 1. Every other value stands for itself.
std::int32_t Resolve(std::int32_t colour, bool digitBand, Table table) {
    if (table != Table::kFilled) {
        return colour == 0 ? 1 : colour;
    }
    for (int position = 1; position <= 13; ++position) {
        if (kColours[position - 1] == colour) {
            return digitBand && position == kBlack ? colour : position;
        }
    }
    return colour;
}

const char* ToleranceText(std::int32_t position) {
    switch (position) {
    case 1:
        return "1";
    case 2:
        return "2";
    case 5:
        return "0.5";
    case 6:
        return "0.25";
    case 7:
        return "0.1";
    case 8:
        return "0.05";
    case 11:
        return "5";
    case 12:
        return "10";
    case 13:
        return "20";
    default:
        return nullptr;
    }
}

struct Scale {
    int exponent; // the value is digits * 10^exponent
    const char* unit;
};

bool ScaleOf(std::int32_t position, Scale& scale) {
    switch (position) {
    case 1:
        scale = {1, "Ω"};
        return true;
    case 2:
        scale = {2, "Ω"};
        return true;
    case 3:
        scale = {0, "KΩ"};
        return true;
    case 4:
        scale = {1, "KΩ"};
        return true;
    case 5:
        scale = {2, "KΩ"};
        return true;
    case 6:
        scale = {0, "MΩ"};
        return true;
    case 7:
        scale = {1, "MΩ"};
        return true;
    case 10:
        scale = {0, "Ω"};
        return true;
    case 11:
        scale = {-1, "Ω"};
        return true;
    case 12:
        scale = {-2, "Ω"};
        return true;
    default:
        return false;
    }
}

// digits * 10^exponent as the shortest plain decimal: no exponent, no
// trailing zeros after a point, no point without digits after it.
std::string DecimalText(long long digits, int exponent) {
    if (digits == 0) {
        return "0";
    }
    std::string text = std::to_string(digits);
    if (exponent >= 0) {
        return text.append(static_cast<std::size_t>(exponent), '0');
    }
    const std::size_t places = static_cast<std::size_t>(-exponent);
    if (text.size() <= places) {
        text.insert(0, places + 1 - text.size(), '0');
    }
    text.insert(text.size() - places, ".");
    while (text.back() == '0') {
        text.pop_back();
    }
    if (text.back() == '.') {
        text.pop_back();
    }
    return text;
}

std::string Expected(const Input& in) {
    std::int32_t v[5];
    for (int i = 0; i < 5; ++i) {
        v[i] = Resolve(in.band[i], i < 3, in.table);
    }
    // A colour outside the table with a negative value is refused as a digit
    // like one above 10: there is no negative resistance.
    for (int i = 0; i < 3; ++i) {
        if (v[i] > 10 || v[i] < 0) {
            return kErrors[i];
        }
    }
    const char* tolerance = ToleranceText(v[4]);
    if (tolerance == nullptr) {
        return kErrors[3];
    }
    Scale scale{};
    if (!ScaleOf(v[3], scale)) {
        return kErrors[4];
    }
    const long long digits =
        in.bandMode == 4 ? v[0] * 10LL + v[1] : v[0] * 100LL + v[1] * 10LL + v[2];
    return DecimalText(digits, scale.exponent) + scale.unit + "±" + tolerance + "%";
}

bool ValidUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t extra = 0;
        std::uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + extra >= s.size()) {
            return false; // cut short
        }
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto t = static_cast<unsigned char>(s[i + k]);
            if ((t & 0xC0) != 0x80) {
                return false;
            }
            cp = cp << 6 | (t & 0x3F);
        }
        const std::uint32_t least[4] = {0, 0x80, 0x800, 0x10000};
        if (cp < least[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            return false; // overlong, out of range or a surrogate
        }
        i += extra + 1;
    }
    return true;
}

bool ConsumePrefix(std::string_view& s, std::string_view prefix) {
    if (s.substr(0, prefix.size()) != prefix) {
        return false;
    }
    s.remove_prefix(prefix.size());
    return true;
}

// value text, unit, "±", tolerance text, "%", with the value text a plain
// decimal: digits without a leading zero (but "0" itself), then optionally
// "." and digits that do not end in 0.
bool WellFormedResult(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        ++i;
    }
    const std::size_t wholeDigits = i;
    if (wholeDigits == 0 || (wholeDigits > 1 && s[0] == '0')) {
        return false;
    }
    if (i < s.size() && s[i] == '.') {
        const std::size_t fractionStart = ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            ++i;
        }
        if (i == fractionStart || s[i - 1] == '0') {
            return false;
        }
    }
    s.remove_prefix(i);
    bool unit = false;
    for (const char* u : kUnits) {
        unit = unit || ConsumePrefix(s, u);
    }
    if (!unit || !ConsumePrefix(s, "±")) {
        return false;
    }
    if (s.empty() || s.back() != '%') {
        return false;
    }
    s.remove_suffix(1);
    for (const char* t : kTolerances) {
        if (s == t) {
            return true;
        }
    }
    return false;
}

[[noreturn]] void Fail(const char* what, const Input& in, const std::string& got,
                       const std::string& want) {
    static const char* const tables[] = {"filled", "all zero", "released"};
    std::fprintf(stderr,
                 "fuzz_evaluate_bands: %s\n  table %s, band count %d, bands 0x%08X 0x%08X 0x%08X "
                 "0x%08X 0x%08X\n  got  \"%s\"\n  want \"%s\"\n",
                 what, tables[static_cast<int>(in.table)], in.bandMode,
                 static_cast<unsigned>(in.band[0]), static_cast<unsigned>(in.band[1]),
                 static_cast<unsigned>(in.band[2]), static_cast<unsigned>(in.band[3]),
                 static_cast<unsigned>(in.band[4]), got.c_str(), want.c_str());
    __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Input in = Decode(data, size);
    SetTable(in.table);

    const std::string got = tavrel::EvaluateBands(in.bandMode, in.band[0], in.band[1], in.band[2],
                                                  in.band[3], in.band[4]);
    const std::string want = Expected(in);

    if (!ValidUtf8(got)) {
        Fail("the result is not valid UTF-8", in, got, want);
    }
    bool isError = false;
    for (const char* e : kErrors) {
        isError = isError || got == e;
    }
    if (!isError && !WellFormedResult(got)) {
        Fail("the result is neither an error text nor a well-formed value", in, got, want);
    }
    if (got != want) {
        Fail("the result differs from the model", in, got, want);
    }

    // The evaluation only reads the table.
    if (tavrel::BandColorTableExists() != (in.table != Table::kReleased)) {
        Fail("the evaluation created or released the table", in, got, want);
    }
    for (int position = 1; position <= 13; ++position) {
        const std::int32_t entry = in.table == Table::kFilled ? kColours[position - 1] : 0;
        if (tavrel::BandColorAt(position) != entry) {
            Fail("the table changed", in, got, want);
        }
    }
    return 0;
}
