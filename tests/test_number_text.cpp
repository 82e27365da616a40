#include "decimal_digits.h"
#include "number_text.h"

#include <QTest>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

using tavrel::FloatToText;
using tavrel::NumberToText;
using tavrel::RoundToPlaces;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr float kInfF = std::numeric_limits<float>::infinity();
constexpr float kNaNF = std::numeric_limits<float>::quiet_NaN();

// The single-precision gold and silver scales widened to double.
const double kGoldScale = static_cast<double>(std::bit_cast<float>(0x3DCCCCCDu));
const double kSilverScale = static_cast<double>(std::bit_cast<float>(0x3C23D70Au));

QByteArray Describe(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.17g (%a)", value, value);
    return text;
}

// 10^n from the power function, called at run time: a call with a constant argument would be
// folded by the compiler into the correctly rounded power, which for 10^23 is the other
// neighbour of the one the C library returns.
double PowerFunction10(int n) {
    volatile double exponent = n;
    return std::pow(10.0, exponent);
}

// Bit for bit, so that 0 and -0 differ and a NaN must come back as the same NaN.
bool SameDouble(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// An independent model of the number texts, working on the exact decimal expansion that glibc
// prints (it writes the binary value's true digits, however many are asked for).

// value = d1.d2d3... x 10^exponent, d1 not 0.
struct Expansion {
    std::string digits;
    int exponent = 0;
};

Expansion ParseScientific(const char* text) {
    Expansion e;
    const char* c = text;
    for (; *c != 'e'; ++c) {
        if (*c >= '0' && *c <= '9') {
            e.digits.push_back(*c);
        }
    }
    e.exponent = std::atoi(c + 1);
    return e;
}

// The first digits of the exact expansion of a positive finite double, at least 41 of them.
Expansion ExactExpansion(double magnitude) {
    // Asking for 41 digits keeps the first 18 exact unless the rounding at the 42nd carried into
    // them; that leaves digits 19 to 41 all zero, and then as many digits are printed as the
    // expansion can have: m x 2^e with m below 2^53 has at most 17 + 0.7 (-e) digits for a
    // negative e, and a whole number at most 309.
    char buffer[820];
    std::snprintf(buffer, sizeof buffer, "%.40e", magnitude);
    Expansion e = ParseScientific(buffer);
    if (e.digits.find_first_not_of('0', 18) == std::string::npos) {
        int binaryExponent = 0;
        std::frexp(magnitude, &binaryExponent);
        const int e2 = binaryExponent - 53;
        const int precision = e2 >= 0 ? 310 : 20 + (-e2) * 7 / 10;
        std::snprintf(buffer, sizeof buffer, "%.*e", precision, magnitude);
        e = ParseScientific(buffer);
    }
    return e;
}

// Adds one to the last digit; a carry out of the first digit leaves 1 and zeros and moves the
// exponent up.
void Increment(Expansion& e) {
    for (auto it = e.digits.rbegin(); it != e.digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    e.digits.front() = '1';
    ++e.exponent;
}

// Keeps `count` digits, half up on the first one dropped.
void CutHalfUp(Expansion& e, std::size_t count) {
    const bool up = e.digits[count] >= '5';
    e.digits.resize(count);
    if (up) {
        Increment(e);
    }
}

// General notation for exactly `precision` significant digits and their decimal exponent.
std::string FormatGeneral(bool negative, std::string digits, int exponent) {
    const int precision = static_cast<int>(digits.size());
    digits.erase(digits.find_last_not_of('0') + 1);
    std::string text = negative ? "-" : "";
    if (exponent < -4 || exponent >= precision) {
        text += digits.front();
        if (digits.size() > 1) {
            text += '.';
            text += digits.substr(1);
        }
        const std::string magnitude = std::to_string(std::abs(exponent));
        text += exponent < 0 ? "e-" : "e+";
        text.append(magnitude.size() < 3 ? 3 - magnitude.size() : 0, '0');
        text += magnitude;
    } else if (exponent < 0) {
        text += "0.";
        text.append(static_cast<std::size_t>(-exponent - 1), '0');
        text += digits;
    } else {
        const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
        text += digits.substr(0, whole);
        if (digits.size() <= whole) {
            text.append(whole - digits.size(), '0');
        } else {
            text += '.';
            text += digits.substr(whole);
        }
    }
    return text;
}

Expansion ReferenceDigits17(double magnitude) {
    Expansion e = ExactExpansion(magnitude);
    CutHalfUp(e, 17);
    return e;
}

std::string ReferenceNumberText(double value) {
    if (value == 0) {
        return "0";
    }
    Expansion e = ReferenceDigits17(std::fabs(value));
    CutHalfUp(e, 13);
    return FormatGeneral(value < 0, e.digits, e.exponent);
}

// The six-digit reduction of a single, step by step in double precision: |x| is about
// n x 10^(k - 5). Powers of ten are the exact ones up to 10^22 and the power function's beyond.
struct SixDigits {
    double n;
    int k;
};

double PowerOfTen(int n) {
    static const double exact[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    return n <= 22 ? exact[n] : PowerFunction10(n);
}

SixDigits ReduceToSixDigits(float x) {
    const int field = static_cast<int>((std::bit_cast<std::uint32_t>(x) >> 23) & 0xFF);
    int k = static_cast<int>((field - 127) * 0.3010299956639812);
    const double s = PowerOfTen(std::abs(k));
    const double magnitude = std::fabs(static_cast<double>(x));
    double y = k > 0 ? magnitude / s : magnitude * s;
    if (y >= 10) {
        k += 1;
        y *= 10000;
    } else if (y >= 1) {
        y *= 100000;
    } else {
        k -= 1;
        y *= 1000000;
    }
    double n = std::floor(y);
    if (y - n >= 0.5) {
        n += 1;
    }
    return {n, k};
}

// The value n x 10^(k - 5) in general notation with six digits. The step that turns n back into
// a double only adds an error far below the sixth digit, so its text is this one.
std::string SixDigitText(bool negative, SixDigits r) {
    if (r.n == 0) {
        return "0";
    }
    std::string digits = std::to_string(static_cast<long long>(r.n));
    const int exponent = static_cast<int>(digits.size()) - 1 + r.k - 5;
    digits.resize(6, '0'); // 1000000 keeps its first six digits and its exponent
    return FormatGeneral(negative, digits, exponent);
}

// |x| x 10^(5 - k) rounded half up on exact digits, and whether that product lies so close to
// a half that the rounded double steps may fall to either side.
struct ExactSixDigits {
    long long n;
    bool nearHalf;
};

ExactSixDigits ExactReduction(float x, int k) {
    if (x == 0) {
        return {0, false};
    }
    const Expansion e = ExactExpansion(std::fabs(static_cast<double>(x)));
    const int wholeDigits = e.exponent + 6 - k;
    std::string whole = "0";
    std::string fraction;
    if (wholeDigits > 0) {
        whole = e.digits.substr(0, static_cast<std::size_t>(wholeDigits));
        fraction = e.digits.substr(static_cast<std::size_t>(wholeDigits));
    } else {
        fraction = std::string(static_cast<std::size_t>(-wholeDigits), '0') + e.digits;
    }
    fraction.resize(9, '0');
    const long long f = std::stoll(fraction);
    return {std::stoll(whole) + (f >= 500000000 ? 1 : 0), std::llabs(f - 500000000) <= 10};
}

// One unit of the sixth significant digit of x; subnormals keep a fixed last unit of 1e-44.
double SixthDigitUnit(float x) {
    const double magnitude = std::fabs(static_cast<double>(x));
    return std::max(std::pow(10.0, std::floor(std::log10(magnitude)) - 5), 1e-44);
}

// Collects the first few failures of a long loop, to report them together.
class Mismatches {
public:
    void Add(const QByteArray& what) {
        if (++m_count <= 10) {
            m_text += what + '\n';
        }
    }
    int Count() const { return m_count; }
    QByteArray Report() const {
        return QByteArray::number(m_count) + " mismatches, the first ones:\n" + m_text;
    }

private:
    int m_count = 0;
    QByteArray m_text;
};

} // namespace

class TestNumberText : public QObject {
    Q_OBJECT

private slots:
    void roundToPlaces_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("places");
        QTest::addColumn<double>("expected");
        constexpr int kMin = std::numeric_limits<std::int32_t>::min();
        constexpr int kMax = std::numeric_limits<std::int32_t>::max();

        // The values the evaluation produces: the single-precision error of gold and silver goes.
        QTest::newRow("47 x gold scale, 1 place") << 47 * kGoldScale << 1 << 4.7;
        QTest::newRow("47 x silver scale, 2 places") << 47 * kSilverScale << 2 << 0.47;
        QTest::newRow("999 x silver scale, 2 places") << 999 * kSilverScale << 2 << 9.99;
        QTest::newRow("999 x gold scale, 1 place") << 999 * kGoldScale << 1 << 99.9;
        QTest::newRow("100 x silver scale, 2 places") << 100 * kSilverScale << 2 << 1.0;
        QTest::newRow("10 x silver scale, 2 places") << 10 * kSilverScale << 2 << 0.1;
        QTest::newRow("1 x silver scale, 2 places") << kSilverScale << 2 << 0.01;
        QTest::newRow("0, 1 place") << 0.0 << 1 << 0.0;
        QTest::newRow("0, 2 places") << 0.0 << 2 << 0.0;
        QTest::newRow("99900, 0 places") << 99900.0 << 0 << 99900.0;

        // Halves go away from zero, not to even.
        QTest::newRow("2.5 up") << 2.5 << 0 << 3.0;
        QTest::newRow("-2.5 down") << -2.5 << 0 << -3.0;
        QTest::newRow("0.5 up") << 0.5 << 0 << 1.0;
        QTest::newRow("-0.5 down") << -0.5 << 0 << -1.0;
        QTest::newRow("1.5 up") << 1.5 << 0 << 2.0;
        QTest::newRow("0.125 is an exact half at 2 places") << 0.125 << 2 << 0.13;
        QTest::newRow("2^52 - 0.5 up") << 4503599627370495.5 << 0 << 4503599627370496.0;
        // The halves above are raised by the nudge, and 2^52 - 0.5 goes to an even number
        // either way; up here the nudge is lost in the value, and the half goes to the odd
        // neighbour, where rounding to even would go down.
        QTest::newRow("2^52 - 1.5 up to the odd neighbour")
            << 4503599627370494.5 << 0 << 4503599627370495.0;
        QTest::newRow("-(2^52 - 1.5) down to the odd neighbour")
            << -4503599627370494.5 << 0 << -4503599627370495.0;
        QTest::newRow("2^51 - 1.5 up to the odd neighbour")
            << 2251799813685246.5 << 0 << 2251799813685247.0;
        QTest::newRow("whole 2^53 - 1 unchanged") << 9007199254740991.0 << 0 << 9007199254740991.0;
        QTest::newRow("-0.4 rounds to -0") << -0.4 << 0 << -0.0;

        // The nudge: a scaled fraction short of one half by less than 1e-12 counts as a half.
        QTest::newRow("0.49999999999951 within the nudge") << 0.49999999999951 << 0 << 1.0;
        QTest::newRow("0.4999999999989 beyond the nudge") << 0.4999999999989 << 0 << 0.0;
        QTest::newRow("2.675 lies just below the half") << 2.675 << 2 << 2.68;
        QTest::newRow("1.005 lies just below the half") << 1.005 << 2 << 1.01;
        QTest::newRow("0.0049999999995, 2 places") << 0.0049999999995 << 2 << 0.0;
        QTest::newRow("nudge is added after scaling") << 0.004999999999999 << 2 << 0.01;
        QTest::newRow("nudge is absolute, not relative") << 1234567.4999995 << 0 << 1234567.0;

        // Negative places round to tens, hundreds and so on.
        QTest::newRow("1234.5678, -2 places") << 1234.5678 << -2 << 1200.0;
        QTest::newRow("1250, -2 places") << 1250.0 << -2 << 1300.0;
        QTest::newRow("-1250, -2 places") << -1250.0 << -2 << -1300.0;
        QTest::newRow("15, -1 place") << 15.0 << -1 << 20.0;
        QTest::newRow("149.99, -2 places") << 149.99 << -2 << 100.0;
        QTest::newRow("0.4, -1 place") << 0.4 << -1 << 0.0;
        QTest::newRow("-0.4, -1 place keeps the sign") << -0.4 << -1 << -0.0;

        // Values that pass unchanged.
        QTest::newRow("NaN") << kNaN << 2 << kNaN;
        QTest::newRow("negative NaN") << -kNaN << 0 << -kNaN;
        QTest::newRow("0 stays positive") << 0.0 << 5 << 0.0;
        QTest::newRow("-0 stays negative") << -0.0 << 2 << -0.0;
        QTest::newRow("-0 with negative places") << -0.0 << -3 << -0.0;
        QTest::newRow("inf") << kInf << 2 << kInf;
        QTest::newRow("-inf") << -kInf << -2 << -kInf;

        // Places around and beyond the exact powers of ten.
        QTest::newRow("22 places") << 1.5e-22 << 22 << 2e-22;
        QTest::newRow("-22 places") << 1.5e22 << -22 << 2e22;
        QTest::newRow("-23 places take 10^23 from pow") << 2.5e23 << -23 << 3 * PowerFunction10(23);
        QTest::newRow("23 places, no digit to drop") << 1.5 << 23 << 1.5;
        QTest::newRow("300 places, 1e-300") << 1e-300 << 300 << 1e-300;
        QTest::newRow("100 places drop all of 1.25e-101") << 1.25e-101 << 100 << 0.0;
        QTest::newRow("smallest subnormal, 2 places") << 5e-324 << 2 << 0.0;
        QTest::newRow("-smallest subnormal, 0 places") << -5e-324 << 0 << -0.0;

        // The scaled value overflows: nothing left to drop, the value comes back.
        QTest::newRow("1e300, 10 places") << 1e300 << 10 << 1e300;
        QTest::newRow("-1e300, 10 places") << -1e300 << 10 << -1e300;
        QTest::newRow("2.5, 308 places") << 2.5 << 308 << 2.5;
        QTest::newRow("2.5, 400 places") << 2.5 << 400 << 2.5;
        QTest::newRow("123.456, INT32_MAX places") << 123.456 << kMax << 123.456;
        QTest::newRow("DBL_MIN, INT32_MAX places") << DBL_MIN << kMax << DBL_MIN;
        QTest::newRow("smallest subnormal, INT32_MAX places") << 5e-324 << kMax << 5e-324;

        // Units of 10^308 and beyond.
        QTest::newRow("6e307, -308 places up") << 6e307 << -308 << 1e308;
        QTest::newRow("4e307, -308 places down") << 4e307 << -308 << 0.0;
        QTest::newRow("DBL_MAX, -308 places overflows") << DBL_MAX << -308 << kInf;
        QTest::newRow("1e308, -309 places") << 1e308 << -309 << 0.0;
        QTest::newRow("-5, -309 places") << -5.0 << -309 << -0.0;
        QTest::newRow("123, INT32_MIN places") << 123.0 << kMin << 0.0;
        QTest::newRow("-123, INT32_MIN places") << -123.0 << kMin << -0.0;
        QTest::newRow("-DBL_MAX, INT32_MIN places") << -DBL_MAX << kMin << -0.0;
    }
    void roundToPlaces() {
        QFETCH(double, value);
        QFETCH(int, places);
        QFETCH(double, expected);
        const double actual = RoundToPlaces(value, places);
        QVERIFY2(SameDouble(actual, expected),
                 "got " + Describe(actual) + ", expected " + Describe(expected));
    }

    void roundToPlacesDefaultsToNoPlaces() {
        QVERIFY(SameDouble(RoundToPlaces(2.5), 3.0));
        QVERIFY(SameDouble(RoundToPlaces(-1234.4999), -1234.0));
    }

    void numberText_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");

        QTest::newRow("4.7") << 4.7 << "4.7";
        QTest::newRow("0.47") << 0.47 << "0.47";
        QTest::newRow("0.01") << 0.01 << "0.01";
        QTest::newRow("9990, no grouping") << 9990.0 << "9990";
        QTest::newRow("99900") << 99900.0 << "99900";
        QTest::newRow("123.456") << 123.456 << "123.456";
        QTest::newRow("0") << 0.0 << "0";
        QTest::newRow("-0") << -0.0 << "0";
        QTest::newRow("-2.5") << -2.5 << "-2.5";
        QTest::newRow("0.30000000000000004") << 0.30000000000000004 << "0.3";
        QTest::newRow("one third") << 1.0 / 3 << "0.3333333333333";
        QTest::newRow("two thirds") << 2.0 / 3 << "0.6666666666667";

        // Carries that add a place.
        QTest::newRow("9.9999999999999 carries to 10") << 9.9999999999999 << "10";
        QTest::newRow("0.99999999999995 carries to 1") << 0.99999999999995 << "1";
        QTest::newRow("99999999999999 carries to 1e+014") << 99999999999999.0 << "1e+014";
        QTest::newRow("9999999999999.5 carries to 1e+013") << 9999999999999.5 << "1e+013";
        QTest::newRow("-99999999999999 carries") << -99999999999999.0 << "-1e+014";

        // Fixed form for X from -4 to 12, exponent form outside.
        QTest::newRow("X=12: 1234567890123") << 1234567890123.0 << "1234567890123";
        QTest::newRow("X=12: 9999999999999") << 9999999999999.0 << "9999999999999";
        QTest::newRow("X=12: 9999999999999.4") << 9999999999999.4 << "9999999999999";
        QTest::newRow("X=13: 12345678901234") << 12345678901234.0 << "1.234567890123e+013";
        QTest::newRow("X=13: 1.5e13") << 1.5e13 << "1.5e+013";
        QTest::newRow("X=15: 1e15") << 1e15 << "1e+015";
        QTest::newRow("2^53") << 9007199254740992.0 << "9.007199254741e+015";
        QTest::newRow("1.2e20") << 1.2e20 << "1.2e+020";
        QTest::newRow("1e23 held below 10^23") << 1e23 << "1e+023";
        QTest::newRow("X=-4: 0.0001") << 0.0001 << "0.0001";
        QTest::newRow("X=-4: 0.00012345") << 0.00012345 << "0.00012345";
        QTest::newRow("X=-5 carries to X=-4") << 0.000099999999999995 << "0.0001";
        QTest::newRow("X=-5: 9.999999999994e-5") << 0.00009999999999994 << "9.999999999994e-005";
        QTest::newRow("X=-5: 0.00001") << 0.00001 << "1e-005";
        QTest::newRow("X=-5: 1.5e-5") << 1.5e-5 << "1.5e-005";
        QTest::newRow("-1e-5") << -1e-5 << "-1e-005";
        QTest::newRow("-1e15") << -1e15 << "-1e+015";
        QTest::newRow("1e100") << 1e100 << "1e+100";
        QTest::newRow("1e-100") << 1e-100 << "1e-100";
        QTest::newRow("1.5e-300") << 1.5e-300 << "1.5e-300";

        // The ends of the double range.
        QTest::newRow("DBL_MAX") << DBL_MAX << "1.797693134862e+308";
        QTest::newRow("-DBL_MAX") << -DBL_MAX << "-1.797693134862e+308";
        QTest::newRow("DBL_MIN") << DBL_MIN << "2.225073858507e-308";
        QTest::newRow("largest subnormal") << 0x0.fffffffffffffp-1022 << "2.225073858507e-308";
        QTest::newRow("smallest subnormal") << 0x0.0000000000001p-1022 << "4.940656458412e-324";
        QTest::newRow("subnormal 1e-310") << 1e-310 << "1e-310";

        QTest::newRow("inf") << kInf << "inf";
        QTest::newRow("-inf") << -kInf << "-inf";
        QTest::newRow("NaN") << kNaN << "nan";
        QTest::newRow("negative NaN") << -kNaN << "nan";
    }
    void numberText() {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(NumberToText(value)), text);
    }

    // The 13 digits are cut from the 17-digit string, not from the exact value. Each value here
    // has the digits 4999 in places 14 to 17 of its exact expansion; where the 18th digit is 5
    // or more, the 17-digit rounding turns them into 5000 and the cut goes up, so the text
    // differs from the one of "%.13g" (shown for each row).
    void cutsTheSeventeenDigitString_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("printfText");

        QTest::newRow("18th 8, fixed") << 0x1.3c0ca428c5abep+0 << "1.234567890124"
                                       << "1.234567890123";
        QTest::newRow("18th 8, negative") << -0x1.3c0ca428c5abep+0 << "-1.234567890124"
                                          << "-1.234567890123";
        QTest::newRow("18th 8, 1.916114826798") << 0x1.ea8680547af27p+0 << "1.916114826799"
                                                << "1.916114826798";
        QTest::newRow("18th 8, whole part") << 0x1.d0de4405f9a03p+6 << "116.2170563635"
                                            << "116.2170563634";
        QTest::newRow("18th exactly 5") << 0x1.8bd47b0177dd4p-22 << "3.686454164969e-007"
                                        << "3.686454164968e-07";
        QTest::newRow("18th 9, exponent +20") << 0x1.a65e295e3531ap+66 << "1.217392352657e+020"
                                              << "1.217392352656e+20";
        QTest::newRow("18th 9, carry leaves a zero")
            << 0x1.c695ed3530586p+999 << "9.51352416964e+300"
            << "9.513524169639e+300";
        QTest::newRow("18th 6, exponent -300") << 0x1.1346dd556a3adp-994 << "6.422645906373e-300"
                                               << "6.422645906372e-300";
        QTest::newRow("18th 4 stays down") << 0x1.79273cfa0084p+9 << "754.3065483572"
                                           << "754.3065483572";
        QTest::newRow("18th 2 stays down") << 0x1.ac53a7e04bde1p+66 << "1.234567890123e+020"
                                           << "1.234567890123e+20";
    }
    void cutsTheSeventeenDigitString() {
        QFETCH(double, value);
        QFETCH(QString, text);
        QFETCH(QString, printfText);
        const Expansion exact = ExactExpansion(std::fabs(value));
        QCOMPARE(QString::fromStdString(exact.digits.substr(13, 4)), QString("4999"));
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.13g", value);
        QCOMPARE(QString(buffer), printfText);
        QCOMPARE(QString::fromStdString(NumberToText(value)), text);
    }

    void floatText_data() {
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("text");

        // The nine tolerances.
        QTest::newRow("tolerance 1") << 1.0f << "1";
        QTest::newRow("tolerance 2") << 2.0f << "2";
        QTest::newRow("tolerance 0.5") << 0.5f << "0.5";
        QTest::newRow("tolerance 0.25") << 0.25f << "0.25";
        QTest::newRow("tolerance 0.1") << 0.1f << "0.1";
        QTest::newRow("tolerance 0.05") << 0.05f << "0.05";
        QTest::newRow("tolerance 5") << 5.0f << "5";
        QTest::newRow("tolerance 10") << 10.0f << "10";
        QTest::newRow("tolerance 20") << 20.0f << "20";

        QTest::newRow("one third") << 1.0f / 3 << "0.333333";
        QTest::newRow("two thirds") << 2.0f / 3 << "0.666667";
        QTest::newRow("123456.703125") << 123456.703125f << "123457";
        QTest::newRow("1234567") << 1234567.0f << "1.23457e+006";
        QTest::newRow("-1234567") << -1234567.0f << "-1.23457e+006";
        QTest::newRow("99.99999 carries to 100") << 99.99999f << "100";
        QTest::newRow("9.999995 carries to 10") << 9.999995f << "10";
        QTest::newRow("999999.5 carries to 1e+006") << 999999.5f << "1e+006";
        QTest::newRow("-0.1") << -0.1f << "-0.1";
        QTest::newRow("0") << 0.0f << "0";
        QTest::newRow("-0") << -0.0f << "0";
        QTest::newRow("0.3") << 0.3f << "0.3";
        QTest::newRow("12345.65") << 12345.65f << "12345.7";

        // 1000005 is an exact tie at the 7th digit and goes up ("%.6g" gives 1e+06); 1234565
        // ends up just below its tie after the scaling by 10^-6 and goes down.
        QTest::newRow("tie 1000005 goes up") << 1000005.0f << "1.00001e+006";
        QTest::newRow("1234565 falls below its tie") << 1234565.0f << "1.23456e+006";

        // Six digits: fixed form for X from -4 to 5.
        QTest::newRow("X=5: 100000") << 100000.0f << "100000";
        QTest::newRow("X=5: 999999") << 999999.0f << "999999";
        QTest::newRow("X=6: 1000000") << 1000000.0f << "1e+006";
        QTest::newRow("X=7: 16777215") << 16777215.0f << "1.67772e+007";
        QTest::newRow("X=-4: 0.0001") << 0.0001f << "0.0001";
        QTest::newRow("X=-5: 0.00001") << 0.00001f << "1e-005";
        QTest::newRow("1e20") << 1e20f << "1e+020";
        QTest::newRow("1e-20") << 1e-20f << "1e-020";
        QTest::newRow("1e30, power of ten from pow") << 1e30f << "1e+030";

        // The ends of the single range; subnormals keep a last unit of 1e-44.
        QTest::newRow("FLT_MAX") << FLT_MAX << "3.40282e+038";
        QTest::newRow("-FLT_MAX") << -FLT_MAX << "-3.40282e+038";
        QTest::newRow("FLT_MIN") << FLT_MIN << "1.17549e-038";
        QTest::newRow("largest subnormal") << 0x1.fffffcp-127f << "1.17549e-038";
        QTest::newRow("subnormal near 1e-40") << 0x1.16c2p-133f << "1e-040";
        QTest::newRow("subnormal 7 x 2^-149") << 0x1.cp-147f << "1e-044";
        QTest::newRow("subnormal 5 x 2^-149") << 0x1.4p-147f << "1e-044";
        QTest::newRow("subnormal 2 x 2^-149") << 0x1p-148f << "0";
        QTest::newRow("smallest subnormal") << 0x1p-149f << "0";
        QTest::newRow("-smallest subnormal") << -0x1p-149f << "0";

        QTest::newRow("inf") << kInfF << "inf";
        QTest::newRow("-inf") << -kInfF << "-inf";
        QTest::newRow("NaN") << kNaNF << "nan";
    }
    void floatText() {
        QFETCH(float, value);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(FloatToText(value)), text);
    }

    // Seeded random doubles against the model on the exact expansion: bit patterns from the
    // whole finite range, short decimals as the calculator makes them, decimals that lie next
    // to the halves of the 13-digit and the 17-digit cut; and the 17 digits of both paths.
    void numberTextAgreesWithExactDigits() {
        std::mt19937_64 random(20240611);
        std::vector<double> values;
        while (values.size() < 100000) {
            const double d = std::bit_cast<double>(random());
            if (std::isfinite(d)) {
                values.push_back(d);
            }
        }
        char text[64];
        for (int i = 0; i < 60000; ++i) {
            std::snprintf(text, sizeof text, "%llue-%d",
                          static_cast<unsigned long long>(random() % 10000000),
                          static_cast<int>(random() % 7));
            values.push_back((random() & 1 ? -1 : 1) * std::strtod(text, nullptr));
        }
        for (const int digits : {14, 18}) {
            for (int i = 0; i < 60000; ++i) {
                // A decimal that ends in 5 right after the digits kept, anywhere in the range.
                std::string mantissa = std::to_string(random() % 9 + 1);
                while (static_cast<int>(mantissa.size()) < digits - 1) {
                    mantissa += static_cast<char>('0' + random() % 10);
                }
                std::snprintf(text, sizeof text, "%s5e%d", mantissa.c_str(),
                              static_cast<int>(random() % 620) - 320 - digits);
                values.push_back(std::strtod(text, nullptr));
            }
        }

        // Whole multiples of powers of ten up to 10^24, whose scaled value is often a whole
        // number, and every power of two, one in each binade.
        for (int t = 0; t <= 24; ++t) {
            for (int k = 1; k < 1000; k += 7) {
                std::snprintf(text, sizeof text, "%de%d", k, t);
                values.push_back(std::strtod(text, nullptr));
            }
        }
        for (int e = -1074; e <= 1023; ++e) {
            values.push_back(std::ldexp(1.0, e));
        }

        Mismatches mismatches;
        for (const double value : values) {
            const std::string expected = ReferenceNumberText(value);
            const std::string actual = NumberToText(value);
            if (actual != expected) {
                mismatches.Add(Describe(value) + ": got " + actual.c_str() + ", expected " +
                               expected.c_str());
            }
            if (value == 0) {
                continue;
            }
            const double magnitude = std::fabs(value);
            const Expansion reference = ReferenceDigits17(magnitude);
            const auto fast = tavrel::detail::ToDecimal17(magnitude);
            const auto exact = tavrel::detail::ToDecimal17Exact(magnitude);
            if (std::to_string(fast.digits) != reference.digits ||
                fast.exponent != reference.exponent || exact.digits != fast.digits ||
                exact.exponent != fast.exponent) {
                mismatches.Add(
                    Describe(value) + ": 17 digits " + QByteArray::number(quint64(fast.digits)) +
                    "e" + QByteArray::number(fast.exponent) + ", exact path " +
                    QByteArray::number(quint64(exact.digits)) + "e" +
                    QByteArray::number(exact.exponent) + ", expected " + reference.digits.c_str() +
                    "e" + QByteArray::number(reference.exponent));
            }
        }
        QVERIFY2(mismatches.Count() == 0, mismatches.Report().constData());
    }

    // The hardest doubles for the 17 digits: their value times 10^(16 - X) lies within 2^-58
    // of a half or of a whole number (found by a lattice search over every binade). A power of
    // ten held to too few bits, or a closeness check that lets such a value through, gets
    // their last digit wrong; random values almost never come that close.
    void nearTiesOfTheSeventeenDigits() {
        static constexpr double kNearTies[] = {
            0x1.f92bacb3cb40cp+717, 0x1.3de005bd620dfp+216, 0x1.3de005bd620dfp+215,
            0x1.7c0747bd76fa1p-815, 0x1.348bd023ae858p+536, 0x1.81aec42c9a26ep+539,
            0x1.edac8039173c0p+532, 0x1.1d467e94b856ep-752, 0x1.6e22db4568793p-247,
            0x1.38fd93f1f5342p+960, 0x1.011f2d73116f4p+537, 0x1.4166f8cfd5cb1p+540,
            0x1.491daad0ba280p+530, 0x1.9b651584e8b20p+533, 0x1.e16ee5d60cf47p-785,
            0x1.0d9b828199006p-908, 0x1.1ff9f576a2e30p+534, 0x1.67f872d44b9bcp+537,
            0x1.c1f68f895e82bp+540, 0x1.a999ddec72acap+599, 0x1.dae8672ff7384p-545,
            0x1.a3d8d5e503e59p-975, 0x1.7241602ad16d0p+534, 0x1.ced1b83585c84p+537,
            0x1.abe9bddf14825p-751, 0x1.1ad57ecb5ffa6p+538, 0x1.c488cadefff70p+534,
            0x1.19710dc581911p-968, 0x1.e18d6d1c6d916p-620, 0x1.685f7683c20cdp-364,
            0x1.4e42217bfd10ap+538, 0x1.59a2783ce70abp-330, 0x1.3de005bd620dfp+217,
            0x1.3de005bd620dfp+218, 0x1.7c0747bd76fa1p-813, 0x1.3de005bd620dfp+219,
            0x1.011f2d73116f4p+539, 0x1.4166f8cfd5cb1p+542, 0x1.491daad0ba280p+532,
            0x1.9b651584e8b20p+535, 0x1.7c0747bd76fa1p-812, 0x1.011f2d73116f4p+540,
            0x1.4166f8cfd5cb1p+543, 0x1.491daad0ba280p+533, 0x1.9b651584e8b20p+536,
            0x1.7c0747bd76fa1p-811, 0x1.7c0747bd76fa1p-814, 0x1.59a2783ce70abp-328,
        };
        Mismatches mismatches;
        for (const double value : kNearTies) {
            const Expansion reference = ReferenceDigits17(value);
            const auto fast = tavrel::detail::ToDecimal17(value);
            const auto exact = tavrel::detail::ToDecimal17Exact(value);
            if (std::to_string(fast.digits) != reference.digits ||
                fast.exponent != reference.exponent || exact.digits != fast.digits ||
                exact.exponent != fast.exponent) {
                mismatches.Add(Describe(value) + ": 17 digits " +
                               QByteArray::number(quint64(fast.digits)) + ", exact path " +
                               QByteArray::number(quint64(exact.digits)) + ", expected " +
                               reference.digits.c_str());
            }
            if (NumberToText(value) != ReferenceNumberText(value)) {
                mismatches.Add(Describe(value) + ": text " + NumberToText(value).c_str());
            }
        }
        QVERIFY2(mismatches.Count() == 0, mismatches.Report().constData());
    }

    // Every single of whole binades, and singles spread over the whole range, against the
    // six-digit steps carried out here; those steps are checked in turn against exact
    // arithmetic, from which they may only part where the scaled value lies within 1e-8 of a
    // half. The text must also read back within one unit of the sixth digit.
    void floatTextFollowsTheSixDigitSteps_data() {
        QTest::addColumn<quint32>("first");
        QTest::addColumn<quint32>("last");
        QTest::addColumn<quint32>("stride");
        QTest::addColumn<int>("exactEvery"); // exact arithmetic is slow: only on every n-th
        QTest::newRow("all of [1, 2)") << 0x3F800000u << 0x3FFFFFFFu << 1u << 64;
        QTest::newRow("all of [1/16, 1/8), holds 0.1") << 0x3D800000u << 0x3DFFFFFFu << 1u << 64;
        QTest::newRow("subnormals and zero, stride 7") << 0x00000000u << 0x007FFFFFu << 7u << 64;
        // An odd stride visits every exponent with changing mantissas.
        QTest::newRow("all finite singles, stride 4099")
            << 0x00000000u << 0x7F7FFFFFu << 4099u << 4;
    }
    void floatTextFollowsTheSixDigitSteps() {
        QFETCH(quint32, first);
        QFETCH(quint32, last);
        QFETCH(quint32, stride);
        QFETCH(int, exactEvery);
        Mismatches mismatches;
        int visited = 0;
        // Neighbouring singles mostly share their six digits; their text is worked out once.
        SixDigits previous{-1, 0};
        bool previousNegative = false;
        std::string expected;
        for (std::uint64_t bits = first; bits <= last; bits += stride) {
            // Runs of 4096 singles change sign in turn.
            const std::uint32_t sign = (bits >> 12) & 1 ? 0x80000000u : 0u;
            const float x = std::bit_cast<float>(static_cast<std::uint32_t>(bits) | sign);
            const SixDigits steps = ReduceToSixDigits(x);
            if (steps.n != previous.n || steps.k != previous.k || (x < 0) != previousNegative) {
                expected = SixDigitText(x < 0, steps);
                previous = steps;
                previousNegative = x < 0;
            }
            const std::string actual = FloatToText(x);
            if (actual != expected) {
                mismatches.Add(Describe(x) + ": got " + actual.c_str() + ", expected " +
                               expected.c_str());
                continue;
            }
            if (visited++ % exactEvery != 0) {
                continue;
            }
            const ExactSixDigits exact = ExactReduction(x, steps.k);
            if (static_cast<long long>(steps.n) != exact.n && !exact.nearHalf) {
                mismatches.Add(Describe(x) + ": six digits " + QByteArray::number(steps.n, 'f', 0) +
                               ", exactly " + QByteArray::number(exact.n));
            }
            if (x != 0 && std::fabs(std::strtod(actual.c_str(), nullptr) - x) > SixthDigitUnit(x)) {
                mismatches.Add(Describe(x) + ": " + actual.c_str() +
                               " is more than one unit of the 6th digit away");
            }
        }
        QVERIFY2(mismatches.Count() == 0, mismatches.Report().constData());
    }
};

QTEST_GUILESS_MAIN(TestNumberText)
#include "test_number_text.moc"
