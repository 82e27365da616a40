// SPDX-License-Identifier: GPL-3.0-or-later
#include "decimal_digits.h"
#include "eval_cases/number_text_cases.h"
#include "number_text.h"

#include <QTest>

#include <bit>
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

QByteArray Describe(double value) {
    return QByteArray::fromStdString(eval_cases::Describe(value));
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
// n x 10^(k - 5). Powers of ten are the doubles nearest to them.
struct SixDigits {
    double n;
    int k;
};

double PowerOfTen(int n) {
    static const double exact[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    return n <= 22 ? exact[n] : eval_cases::NearestPowerOfTen(n);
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
        for (const auto& row : eval_cases::kRoundToPlaces) {
            QTest::newRow(row.tag) << row.value << row.places << row.expected;
        }
    }
    void roundToPlaces() {
        QFETCH(double, value);
        QFETCH(int, places);
        QFETCH(double, expected);
        const double actual = RoundToPlaces(value, places);
        QVERIFY2(eval_cases::SameDouble(actual, expected),
                 "got " + Describe(actual) + ", expected " + Describe(expected));
    }

    void roundToPlacesDefaultsToNoPlaces() {
        QVERIFY(eval_cases::SameDouble(RoundToPlaces(2.5), 3.0));
        QVERIFY(eval_cases::SameDouble(RoundToPlaces(-1234.4999), -1234.0));
    }

    void numberText_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        for (const auto& row : eval_cases::kNumberTexts) {
            QTest::newRow(row.tag) << row.value << QString::fromUtf8(row.text);
        }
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
        for (const auto& row : eval_cases::kSeventeenDigitCuts) {
            QTest::newRow(row.tag)
                << row.value << QString::fromUtf8(row.text) << QString::fromUtf8(row.printfText);
        }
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
        for (const auto& row : eval_cases::kFloatTexts) {
            QTest::newRow(row.tag) << row.value << QString::fromUtf8(row.text);
        }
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
