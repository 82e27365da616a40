#include "band_color_table.h"
#include "evaluate_bands.h"

#include <QTest>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

using tavrel::BandColor;
using tavrel::EvaluateBands;

namespace {

// The five error texts as the result box shows them, written out here so that a slip in
// the program's own texts shows; the brackets are ASCII.
constexpr const char* kFirstDigitWrong = "有效数字(第一环)错误";
constexpr const char* kSecondDigitWrong = "有效数字(第二环)错误";
constexpr const char* kThirdDigitWrong = "有效数字(第三环)错误";
constexpr const char* kToleranceWrong = "误差(右一)错误";
constexpr const char* kMultiplierWrong = "倍率(右二)错误";

constexpr BandColor kNoColour = static_cast<BandColor>(0xFF000000u);
constexpr BandColor kIntMin = std::numeric_limits<BandColor>::min();
constexpr BandColor kIntMax = std::numeric_limits<BandColor>::max();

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
constexpr int kColours = 13;

// What each colour means in each place, in table order. No digit or no unit marks a colour
// that is not allowed in that place; the multiplier is 10^power of the unit.
struct Meaning {
    const char* name;
    BandColor color;
    int digit;
    int power;
    const char* unit;
    const char* tolerance;
};

constexpr int kNo = -1;
constexpr Meaning kMeaning[kColours] = {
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

// digits x 10^power in plain decimal notation: 47 and -2 give 0.47, 10 and -2 give 0.1.
std::string DecimalText(int digits, int power) {
    if (digits == 0) {
        return "0";
    }
    std::string text = std::to_string(digits);
    if (power >= 0) {
        return text.append(static_cast<std::size_t>(power), '0');
    }
    const std::size_t places = static_cast<std::size_t>(-power);
    if (text.size() <= places) {
        text = std::string(places + 1 - text.size(), '0') + text;
    }
    std::string fraction = text.substr(text.size() - places);
    text.resize(text.size() - places);
    fraction.erase(fraction.find_last_not_of('0') + 1);
    if (!fraction.empty()) {
        text += '.';
        text += fraction;
    }
    return text;
}

// The result for table colours, worked out from the meanings above alone, in pieces that the
// sweep below reuses: the first wrong band's error, or the value with its unit and the
// tolerance with its "±" and "%".
const char* ErrorOf(Colour b1, Colour b2, Colour b3, Colour multiplier, Colour tolerance) {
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
    return nullptr;
}

std::string ValueAndUnit(int bandMode, Colour b1, Colour b2, Colour b3, Colour multiplier) {
    const int digits =
        bandMode == 4 ? kMeaning[b1].digit * 10 + kMeaning[b2].digit
                      : kMeaning[b1].digit * 100 + kMeaning[b2].digit * 10 + kMeaning[b3].digit;
    return DecimalText(digits, kMeaning[multiplier].power) + kMeaning[multiplier].unit;
}

std::string ToleranceText(Colour tolerance) {
    return std::string("±") + kMeaning[tolerance].tolerance + "%";
}

std::string ExpectedResult(int bandMode, Colour b1, Colour b2, Colour b3, Colour multiplier,
                           Colour tolerance) {
    if (const char* error = ErrorOf(b1, b2, b3, multiplier, tolerance)) {
        return error;
    }
    return ValueAndUnit(bandMode, b1, b2, b3, multiplier) + ToleranceText(tolerance);
}

bool IsValidUtf8(std::string_view s) {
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
        if (i + length > s.size()) {
            return false;
        }
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(s[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            code = (code << 6) | (next & 0x3F);
        }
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
bool ReadNumber(std::string_view& s) {
    std::size_t i = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        ++i;
    }
    if (i == 0 || (i > 1 && s[0] == '0')) {
        return false;
    }
    if (i < s.size() && s[i] == '.') {
        const std::size_t point = i++;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            ++i;
        }
        if (i == point + 1 || s[i - 1] == '0') {
            return false;
        }
    }
    s.remove_prefix(i);
    return true;
}

bool ReadLiteral(std::string_view& s, std::string_view literal) {
    if (!s.starts_with(literal)) {
        return false;
    }
    s.remove_prefix(literal.size());
    return true;
}

constexpr std::string_view kErrorTexts[] = {kFirstDigitWrong, kSecondDigitWrong, kThirdDigitWrong,
                                            kToleranceWrong, kMultiplierWrong};

// Value, unit, "±", tolerance and "%", or one of the five error texts.
bool HasResultForm(std::string_view s) {
    if (s.empty() || s[0] < '0' || s[0] > '9') {
        return std::find(std::begin(kErrorTexts), std::end(kErrorTexts), s) !=
               std::end(kErrorTexts);
    }
    if (!ReadNumber(s)) {
        return false;
    }
    if (!ReadLiteral(s, "Ω") && !ReadLiteral(s, "KΩ") && !ReadLiteral(s, "MΩ")) {
        return false;
    }
    return ReadLiteral(s, "±") && ReadNumber(s) && s == "%";
}

QString Evaluate(int bandMode, BandColor b1, BandColor b2, BandColor b3, BandColor multiplier,
                 BandColor tolerance) {
    return QString::fromStdString(EvaluateBands(bandMode, b1, b2, b3, multiplier, tolerance));
}

void AddColoursRow(const char* tag, int bandMode, Colour b1, Colour b2, Colour b3,
                   Colour multiplier, Colour tolerance, const char* expected) {
    QTest::newRow(tag) << bandMode << kMeaning[b1].color << kMeaning[b2].color << kMeaning[b3].color
                       << kMeaning[multiplier].color << kMeaning[tolerance].color
                       << QString::fromUtf8(expected);
}

void AddBandColumns() {
    QTest::addColumn<int>("bandMode");
    QTest::addColumn<BandColor>("band1");
    QTest::addColumn<BandColor>("band2");
    QTest::addColumn<BandColor>("band3");
    QTest::addColumn<BandColor>("multiplier");
    QTest::addColumn<BandColor>("tolerance");
    QTest::addColumn<QString>("expected");
}

} // namespace

class TestEvaluateBands : public QObject {
    Q_OBJECT

private slots:
    void init() {
        tavrel::CreateBandColorTable();
        tavrel::FillBandColorTable();
    }
    void cleanup() { tavrel::ReleaseBandColorTable(); }

    void workedResults_data() {
        AddBandColumns();
        const char* firstDigit = kFirstDigitWrong;
        const char* secondDigit = kSecondDigitWrong;
        const char* thirdDigit = kThirdDigitWrong;
        const char* tolerance = kToleranceWrong;
        const char* multiplier = kMultiplierWrong;

        AddColoursRow("unit from the multiplier band", 4, Yellow, Violet, Black, Orange, Gold,
                      "47KΩ±5%");
        AddColoursRow("red multiplier: 4700, not 4.7K", 4, Yellow, Violet, Black, Red, Gold,
                      "4700Ω±5%");
        AddColoursRow("black multiplier is x 1", 4, Yellow, Violet, Black, Black, Gold, "47Ω±5%");
        AddColoursRow("gold: one decimal place", 4, Yellow, Violet, Black, Gold, Gold, "4.7Ω±5%");
        AddColoursRow("silver: two decimal places", 4, Yellow, Violet, Black, Silver, Gold,
                      "0.47Ω±5%");
        AddColoursRow("no trailing zero", 4, Brown, Black, Black, Silver, Silver, "0.1Ω±10%");
        AddColoursRow("all digits black", 4, Black, Black, Black, Black, Brown, "0Ω±1%");
        AddColoursRow("no colour as tolerance", 4, Brown, Black, Black, Brown, None, "100Ω±20%");
        AddColoursRow("largest four-band value", 4, White, White, Black, Violet, Grey,
                      "990MΩ±0.05%");
        AddColoursRow("band 3 takes no part with four bands", 4, Brown, Red, Orange, Black, Green,
                      "12Ω±0.5%");
        AddColoursRow("the same colours with five bands", 5, Brown, Red, Orange, Black, Green,
                      "123Ω±0.5%");
        AddColoursRow("the unit does not follow the size", 5, Brown, Black, Black, Red, Brown,
                      "10000Ω±1%");
        AddColoursRow("100K", 5, Brown, Black, Black, Orange, Brown, "100KΩ±1%");
        AddColoursRow("330M", 5, Orange, Orange, Black, Blue, Blue, "330MΩ±0.25%");
        AddColoursRow("2.2 with violet tolerance", 5, Red, Red, Black, Silver, Violet, "2.2Ω±0.1%");
        AddColoursRow("99.9", 5, White, White, White, Gold, Brown, "99.9Ω±1%");
        AddColoursRow("9.99", 5, White, White, White, Silver, Brown, "9.99Ω±1%");
        AddColoursRow("largest value", 5, White, White, White, Violet, Grey, "9990MΩ±0.05%");
        AddColoursRow("five black digits", 5, Black, Black, Black, Black, Silver, "0Ω±10%");
        AddColoursRow("every count but 4 reads five bands", 6, Brown, Red, Orange, Black, Green,
                      "123Ω±0.5%");
        AddColoursRow("gold first digit", 4, Gold, Black, Black, Red, Gold, firstDigit);
        AddColoursRow("no colour first digit", 4, None, Black, Black, Red, Gold, firstDigit);
        AddColoursRow("silver second digit", 4, Brown, Silver, Black, Red, Gold, secondDigit);
        AddColoursRow("band 3 is validated with four bands", 4, Brown, Black, Gold, Red, Gold,
                      thirdDigit);
        AddColoursRow("the first failing check wins", 4, Gold, Silver, None, Grey, Black,
                      firstDigit);
        AddColoursRow("digit checks come first", 5, Brown, Black, Gold, Grey, Black, thirdDigit);
        AddColoursRow("orange tolerance", 4, Brown, Black, Black, Red, Orange, tolerance);
        AddColoursRow("yellow tolerance", 4, Brown, Black, Black, Red, Yellow, tolerance);
        AddColoursRow("white tolerance", 4, Brown, Black, Black, Red, White, tolerance);
        AddColoursRow("black tolerance resolves to 10", 4, Brown, Black, Black, Red, Black,
                      tolerance);
        AddColoursRow("grey multiplier", 4, Brown, Black, Black, Grey, Gold, multiplier);
        AddColoursRow("white multiplier", 4, Brown, Black, Black, White, Gold, multiplier);
        AddColoursRow("no colour multiplier", 4, Brown, Black, Black, None, Gold, multiplier);
        AddColoursRow("tolerance is validated before the multiplier", 4, Brown, Black, Black, Grey,
                      Black, tolerance);
    }
    void workedResults() {
        QFETCH(int, bandMode);
        QFETCH(BandColor, band1);
        QFETCH(BandColor, band2);
        QFETCH(BandColor, band3);
        QFETCH(BandColor, multiplier);
        QFETCH(BandColor, tolerance);
        QFETCH(QString, expected);
        QCOMPARE(Evaluate(bandMode, band1, band2, band3, multiplier, tolerance), expected);
    }

    // Each colour in each place, written out by hand (the sweep below relies on the model
    // above; these rows check the model too). The other places hold yellow, violet, black, a
    // red multiplier and a gold tolerance; the digit places are read with five bands.
    void eachColourInEachPlace_data() {
        AddBandColumns();
        const char* e1 = kFirstDigitWrong;
        const char* e2 = kSecondDigitWrong;
        const char* e3 = kThirdDigitWrong;
        const char* em = kMultiplierWrong;
        const char* et = kToleranceWrong;
        const struct {
            Colour colour;
            const char* band1;
            const char* band2;
            const char* band3;
            const char* band3FourBands;
            const char* multiplier;
            const char* tolerance;
        } rows[] = {
            {Brown, "17000Ω±5%", "41000Ω±5%", "47100Ω±5%", "4700Ω±5%", "470Ω±5%", "4700Ω±1%"},
            {Red, "27000Ω±5%", "42000Ω±5%", "47200Ω±5%", "4700Ω±5%", "4700Ω±5%", "4700Ω±2%"},
            {Orange, "37000Ω±5%", "43000Ω±5%", "47300Ω±5%", "4700Ω±5%", "47KΩ±5%", et},
            {Yellow, "47000Ω±5%", "44000Ω±5%", "47400Ω±5%", "4700Ω±5%", "470KΩ±5%", et},
            {Green, "57000Ω±5%", "45000Ω±5%", "47500Ω±5%", "4700Ω±5%", "4700KΩ±5%", "4700Ω±0.5%"},
            {Blue, "67000Ω±5%", "46000Ω±5%", "47600Ω±5%", "4700Ω±5%", "47MΩ±5%", "4700Ω±0.25%"},
            {Violet, "77000Ω±5%", "47000Ω±5%", "47700Ω±5%", "4700Ω±5%", "470MΩ±5%", "4700Ω±0.1%"},
            {Grey, "87000Ω±5%", "48000Ω±5%", "47800Ω±5%", "4700Ω±5%", em, "4700Ω±0.05%"},
            {White, "97000Ω±5%", "49000Ω±5%", "47900Ω±5%", "4700Ω±5%", em, et},
            {Black, "7000Ω±5%", "40000Ω±5%", "47000Ω±5%", "4700Ω±5%", "47Ω±5%", et},
            {Gold, e1, e2, e3, e3, "4.7Ω±5%", "4700Ω±5%"},
            {Silver, e1, e2, e3, e3, "0.47Ω±5%", "4700Ω±10%"},
            {None, e1, e2, e3, e3, em, "4700Ω±20%"},
        };
        for (const auto& row : rows) {
            const Colour c = row.colour;
            const std::string name = kMeaning[c].name;
            AddColoursRow((name + " as band 1").c_str(), 5, c, Violet, Black, Red, Gold, row.band1);
            AddColoursRow((name + " as band 2").c_str(), 5, Yellow, c, Black, Red, Gold, row.band2);
            AddColoursRow((name + " as band 3").c_str(), 5, Yellow, Violet, c, Red, Gold,
                          row.band3);
            AddColoursRow((name + " as band 3, four bands").c_str(), 4, Yellow, Violet, c, Red,
                          Gold, row.band3FourBands);
            AddColoursRow((name + " as multiplier").c_str(), 4, Yellow, Violet, Black, c, Gold,
                          row.multiplier);
            AddColoursRow((name + " as tolerance").c_str(), 4, Yellow, Violet, Black, Red, c,
                          row.tolerance);
        }
    }
    void eachColourInEachPlace() { workedResults(); }

    // A colour in no entry keeps its value and is judged as a plain signed number.
    void coloursOutsideTheTable_data() {
        AddBandColumns();
        const QString firstDigit = QString::fromUtf8(kFirstDigitWrong);
        const QString secondDigit = QString::fromUtf8(kSecondDigitWrong);
        const QString thirdDigit = QString::fromUtf8(kThirdDigitWrong);
        const QString tolerance = QString::fromUtf8(kToleranceWrong);
        const QString multiplier = QString::fromUtf8(kMultiplierWrong);
        const BandColor brown = kMeaning[Brown].color;
        const BandColor red = kMeaning[Red].color;
        const BandColor black = kMeaning[Black].color;
        const BandColor gold = kMeaning[Gold].color;

        // Above 13.
        QTest::newRow("14 as band 1") << 4 << 14 << black << black << red << gold << firstDigit;
        QTest::newRow("0x123456 as band 1")
            << 4 << 0x123456 << black << black << red << gold << firstDigit;
        QTest::newRow("INT32_MAX as band 2")
            << 4 << brown << kIntMax << black << red << gold << secondDigit;
        QTest::newRow("0x123456 as band 3")
            << 4 << brown << black << 0x123456 << red << gold << thirdDigit;
        QTest::newRow("0x123456 as multiplier")
            << 4 << brown << black << black << 0x123456 << gold << multiplier;
        QTest::newRow("14 as multiplier")
            << 4 << brown << black << black << 14 << gold << multiplier;
        QTest::newRow("0x123456 as tolerance")
            << 4 << brown << black << black << red << 0x123456 << tolerance;
        QTest::newRow("14 as tolerance") << 4 << brown << black << black << red << 14 << tolerance;

        // Small values pass by the rules of a position.
        QTest::newRow("5 as band 1 is the digit 5")
            << 4 << 5 << black << black << red << gold << "5000Ω±5%";
        QTest::newRow("5 as band 3, five bands")
            << 5 << brown << black << 5 << red << gold << "10500Ω±5%";
        QTest::newRow("5 as multiplier is x 100K")
            << 4 << brown << black << black << 5 << gold << "1000KΩ±5%";
        QTest::newRow("5 as tolerance is 0.5%")
            << 4 << brown << black << black << red << 5 << "1000Ω±0.5%";
        QTest::newRow("10 as band 1 is a digit ten")
            << 4 << 10 << black << black << red << gold << "10000Ω±5%";
        QTest::newRow("10 in every digit band")
            << 5 << 10 << 10 << 10 << black << gold << "1110Ω±5%";
        QTest::newRow("10 as multiplier is black, x 1")
            << 4 << brown << black << black << 10 << gold << "10Ω±5%";
        QTest::newRow("10 as tolerance") << 4 << brown << black << black << red << 10 << tolerance;
        QTest::newRow("11 as band 1") << 4 << 11 << black << black << red << gold << firstDigit;
        QTest::newRow("11 as multiplier is gold")
            << 4 << brown << black << black << 11 << gold << "1Ω±5%";
        QTest::newRow("13 as tolerance is 20%")
            << 4 << brown << black << black << red << 13 << "1000Ω±20%";
        QTest::newRow("1 as band 2 is the digit 1")
            << 4 << brown << 1 << black << red << gold << "1100Ω±5%";

        // Negative values: a digit band gives its own error, never a negative resistance.
        QTest::newRow("-1 as band 1") << 4 << -1 << black << black << red << gold << firstDigit;
        QTest::newRow("-1 as band 2") << 4 << brown << -1 << black << red << gold << secondDigit;
        QTest::newRow("-1 as band 3") << 4 << brown << black << -1 << red << gold << thirdDigit;
        QTest::newRow("-1 as band 3, five bands")
            << 5 << brown << black << -1 << red << gold << thirdDigit;
        QTest::newRow("-1 as multiplier")
            << 4 << brown << black << black << -1 << gold << multiplier;
        QTest::newRow("-1 as tolerance") << 4 << brown << black << black << red << -1 << tolerance;
        QTest::newRow("INT32_MIN as band 1")
            << 4 << kIntMin << black << black << red << gold << firstDigit;
        QTest::newRow("INT32_MIN as band 2")
            << 5 << brown << kIntMin << black << red << gold << secondDigit;
        QTest::newRow("INT32_MIN as band 3")
            << 4 << brown << black << kIntMin << red << gold << thirdDigit;
        QTest::newRow("INT32_MIN as multiplier")
            << 4 << brown << black << black << kIntMin << gold << multiplier;
        QTest::newRow("INT32_MIN as tolerance")
            << 4 << brown << black << black << red << kIntMin << tolerance;
        QTest::newRow("too large band 1 before a negative band 2")
            << 4 << 0x123456 << -7 << black << red << gold << firstDigit;
        QTest::newRow("negative band 2 before too large band 3")
            << 4 << brown << -7 << 0x123456 << red << gold << secondDigit;
        QTest::newRow("negative band 3 before a wrong tolerance")
            << 4 << brown << black << -7 << red << -7 << thirdDigit;

        // No colour, 0xFF000000, resolves to 13 in every band.
        QTest::newRow("no colour as band 1")
            << 4 << kNoColour << black << black << red << gold << firstDigit;
        QTest::newRow("no colour as band 2")
            << 4 << brown << kNoColour << black << red << gold << secondDigit;
        QTest::newRow("no colour as band 3")
            << 4 << brown << black << kNoColour << red << gold << thirdDigit;
        QTest::newRow("no colour as multiplier")
            << 4 << brown << black << black << kNoColour << gold << multiplier;
        QTest::newRow("no colour as tolerance")
            << 4 << brown << black << black << red << kNoColour << "1000Ω±20%";
    }
    void coloursOutsideTheTable() { workedResults(); }

    void bandCounts_data() {
        AddBandColumns();
        const int counts[] = {4, 5, 0, -1, 3, 6, kIntMin, kIntMax, -4};
        for (const int count : counts) {
            const std::string tag = std::string("band count ").append(std::to_string(count));
            AddColoursRow(tag.c_str(), count, Brown, Red, Orange, Black, Green,
                          count == 4 ? "12Ω±0.5%" : "123Ω±0.5%");
        }
    }
    void bandCounts() { workedResults(); }

    // Against an all-zero table every band holding 0 becomes position 1, brown, and the
    // standard colours resolve to nothing. A table never created reads the same.
    void unfilledTable_data() {
        AddBandColumns();
        QTest::addColumn<bool>("created");
        const QString firstDigit = QString::fromUtf8(kFirstDigitWrong);
        const QString tolerance = QString::fromUtf8(kToleranceWrong);
        for (const bool created : {true, false}) {
            const std::string state = created ? "all-zero table: " : "no table: ";
            const auto row = [&state](const char* what) -> QTestData& {
                return QTest::newRow((state + what).c_str());
            };
            row("zeros read brown, four bands")
                << 4 << 0 << 0 << 0 << 0 << 0 << "110Ω±1%" << created;
            row("zeros read brown, five bands")
                << 5 << 0 << 0 << 0 << 0 << 0 << "1110Ω±1%" << created;
            row("5 stays a digit") << 4 << 5 << 0 << 0 << 0 << 0 << "510Ω±1%" << created;
            row("5 as multiplier") << 5 << 0 << 0 << 0 << 5 << 0 << "11100KΩ±1%" << created;
            row("yellow is no colour of the table")
                << 4 << kMeaning[Yellow].color << kMeaning[Violet].color << 0
                << kMeaning[Orange].color << kMeaning[Gold].color << firstDigit << created;
            row("no colour stays negative as tolerance")
                << 4 << 0 << 0 << 0 << 0 << kNoColour << tolerance << created;
        }
    }
    void unfilledTable() {
        QFETCH(bool, created);
        tavrel::ReleaseBandColorTable();
        if (created) {
            tavrel::CreateBandColorTable();
        }
        workedResults();
    }

    // All 13^5 colour combinations with four and with five bands against the model built from
    // the meanings alone; every result is also valid UTF-8 of the result's form. The expected
    // texts are put together from their pieces as the loops go, to keep the sweep quick.
    void everyCombination() {
        std::string toleranceTexts[kColours];
        for (int ct = 0; ct < kColours; ++ct) {
            if (kMeaning[ct].tolerance != nullptr) {
                toleranceTexts[ct] = ToleranceText(Colour(ct));
            }
        }
        int mismatches = 0;
        QByteArray first;
        const auto report = [&](int bandMode, const int(&c)[5], const std::string& actual) {
            if (mismatches++ == 0) {
                first = QByteArray::number(bandMode) + " bands,";
                for (const int colour : c) {
                    first += QByteArray(" ") + kMeaning[colour].name;
                }
                first += QByteArray(": got ") + actual.c_str() + ", expected " +
                         ExpectedResult(bandMode, Colour(c[0]), Colour(c[1]), Colour(c[2]),
                                        Colour(c[3]), Colour(c[4]))
                             .c_str();
            }
        };
        int c[5];
        for (const int bandMode : {4, 5}) {
            for (c[0] = 0; c[0] < kColours; ++c[0]) {
                for (c[1] = 0; c[1] < kColours; ++c[1]) {
                    for (c[2] = 0; c[2] < kColours; ++c[2]) {
                        for (c[3] = 0; c[3] < kColours; ++c[3]) {
                            const bool valueAllowed =
                                kMeaning[c[0]].digit != kNo && kMeaning[c[1]].digit != kNo &&
                                kMeaning[c[2]].digit != kNo && kMeaning[c[3]].unit != nullptr;
                            const std::string value =
                                valueAllowed ? ValueAndUnit(bandMode, Colour(c[0]), Colour(c[1]),
                                                            Colour(c[2]), Colour(c[3]))
                                             : std::string();
                            for (c[4] = 0; c[4] < kColours; ++c[4]) {
                                const std::string actual =
                                    EvaluateBands(bandMode, kMeaning[c[0]].color,
                                                  kMeaning[c[1]].color, kMeaning[c[2]].color,
                                                  kMeaning[c[3]].color, kMeaning[c[4]].color);
                                const std::string_view view = actual;
                                const char* error =
                                    ErrorOf(Colour(c[0]), Colour(c[1]), Colour(c[2]), Colour(c[3]),
                                            Colour(c[4]));
                                const bool right =
                                    error != nullptr
                                        ? view == error
                                        : view.size() ==
                                                  value.size() + toleranceTexts[c[4]].size() &&
                                              view.starts_with(value) &&
                                              view.ends_with(toleranceTexts[c[4]]);
                                if (!right || !IsValidUtf8(view) || !HasResultForm(view)) {
                                    report(bandMode, c, actual);
                                }
                            }
                        }
                    }
                }
            }
        }
        QVERIFY2(mismatches == 0, (QByteArray::number(mismatches) +
                                   " wrong or malformed results, the first: " + first)
                                      .constData());
    }

    // The checks of the result form reject what they must, so that the sweep above proves
    // something.
    void resultFormCheck_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("value") << QByteArray("47KΩ±5%") << true;
        QTest::newRow("decimals") << QByteArray("0.47Ω±0.05%") << true;
        QTest::newRow("error text") << QByteArray(kMultiplierWrong) << true;
        QTest::newRow("error text with full-width brackets")
            << QByteArray("有效数字（第一环）错误") << false;
        QTest::newRow("trailing zero") << QByteArray("4.70Ω±5%") << false;
        QTest::newRow("trailing point") << QByteArray("47.Ω±5%") << false;
        QTest::newRow("leading zero") << QByteArray("047Ω±5%") << false;
        QTest::newRow("comma") << QByteArray("4,7Ω±5%") << false;
        QTest::newRow("exponent") << QByteArray("1e+015Ω±5%") << false;
        QTest::newRow("negative") << QByteArray("-47Ω±5%") << false;
        QTest::newRow("unit missing") << QByteArray("47±5%") << false;
        QTest::newRow("kilo in lower case") << QByteArray("47kΩ±5%") << false;
        QTest::newRow("percent missing") << QByteArray("47Ω±5") << false;
        QTest::newRow("space") << QByteArray("47 Ω±5%") << false;
        QTest::newRow("plus-minus in Latin-1") << QByteArray("47Ω\xB1"
                                                             "5%")
                                               << false;
        QTest::newRow("empty") << QByteArray("") << false;
    }
    void resultFormCheck() {
        QFETCH(QByteArray, text);
        QFETCH(bool, valid);
        const std::string_view view(text.constData(), static_cast<std::size_t>(text.size()));
        QCOMPARE(IsValidUtf8(view) && HasResultForm(view), valid);
    }

    void utf8Check_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("valid");
        QTest::newRow("ASCII") << QByteArray("47%") << true;
        QTest::newRow("omega") << QByteArray("\xCE\xA9") << true;
        QTest::newRow("CJK") << QByteArray("\xE8\xAF\xAF") << true;
        QTest::newRow("four bytes") << QByteArray("\xF0\x9F\x98\x80") << true;
        QTest::newRow("lone continuation") << QByteArray("\xA9") << false;
        QTest::newRow("cut short") << QByteArray("\xCE") << false;
        QTest::newRow("overlong") << QByteArray("\xC0\xAF") << false;
        QTest::newRow("overlong three bytes") << QByteArray("\xE0\x80\xAF") << false;
        QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << false;
        QTest::newRow("above U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << false;
        QTest::newRow("GBK omega") << QByteArray("\xA6\xB8") << false;
    }
    void utf8Check() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, valid);
        QCOMPARE(IsValidUtf8(
                     std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))),
                 valid);
    }
};

QTEST_GUILESS_MAIN(TestEvaluateBands)
#include "test_evaluate_bands.moc"
