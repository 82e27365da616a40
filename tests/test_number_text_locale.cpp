// SPDX-License-Identifier: GPL-3.0-or-later
#include "band_color_table.h"
#include "eval_cases/comma_locale_cases.h"
#include "evaluate_bands.h"
#include "number_text.h"

#include <QTest>

#include <clocale>
#include <cstdio>
#include <locale>
#include <sstream>
#include <string>

// The number texts must keep "." and no grouping whatever the user's regional settings. These
// tests run under German, whose decimal separator is a comma, and once more under "C".

namespace {

constexpr const char* kCommaLocale = "de_DE.UTF-8";

// What was in place before the switch, restored when the tests end.
std::string g_previousCLocale;
std::locale g_previousGlobalLocale;
QByteArray g_previousLcAll;
bool g_hadLcAll = false;

void SwitchToCommaLocale() {
    g_previousCLocale = std::setlocale(LC_ALL, nullptr);
    g_previousGlobalLocale = std::locale();
    g_hadLcAll = qEnvironmentVariableIsSet("LC_ALL");
    g_previousLcAll = qgetenv("LC_ALL");
    // QCoreApplication sets the C locale from the environment when it starts, so the
    // environment has to name the locale as well.
    qputenv("LC_ALL", kCommaLocale);
    if (std::setlocale(LC_ALL, kCommaLocale) != nullptr) {
        std::locale::global(std::locale(kCommaLocale));
    }
}
Q_CONSTRUCTOR_FUNCTION(SwitchToCommaLocale)

bool DecimalPointIsComma() {
    return std::string(std::localeconv()->decimal_point) == ",";
}

// Switches the C and the C++ locale to "C" for one scope.
class ClassicLocaleScope {
public:
    ClassicLocaleScope()
        : m_cLocale(std::setlocale(LC_ALL, nullptr)), m_globalLocale(std::locale()) {
        std::setlocale(LC_ALL, "C");
        std::locale::global(std::locale::classic());
    }
    ~ClassicLocaleScope() {
        std::locale::global(m_globalLocale);
        std::setlocale(LC_ALL, m_cLocale.c_str());
    }
    ClassicLocaleScope(const ClassicLocaleScope&) = delete;
    ClassicLocaleScope& operator=(const ClassicLocaleScope&) = delete;

private:
    std::string m_cLocale;
    std::locale m_globalLocale;
};

} // namespace

class TestNumberTextLocale : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY2(DecimalPointIsComma(),
                 "the de_DE.UTF-8 locale is not active; scripts/setup.sh generates it");
        // Under this locale the C and C++ libraries write a comma themselves, so a number text
        // that leaned on them would show it.
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%.1f", 4.5);
        QCOMPARE(QString(buffer), QString("4,5"));
        std::ostringstream stream;
        stream << 1234.5;
        QCOMPARE(QString::fromStdString(stream.str()), QString("1.234,5"));
    }

    void cleanupTestCase() {
        std::locale::global(g_previousGlobalLocale);
        std::setlocale(LC_ALL, g_previousCLocale.c_str());
        if (g_hadLcAll) {
            qputenv("LC_ALL", g_previousLcAll);
        } else {
            qunsetenv("LC_ALL");
        }
    }

    void texts_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("single"); // FloatToText, else NumberToText
        QTest::addColumn<QString>("text");
        for (const auto& row : eval_cases::kCommaLocaleTexts) {
            QTest::newRow(row.tag) << row.value << row.single << QString::fromUtf8(row.text);
        }
    }
    void texts() {
        QFETCH(double, value);
        QFETCH(bool, single);
        QFETCH(QString, text);
        QVERIFY(DecimalPointIsComma());
        const std::string actual =
            single ? tavrel::FloatToText(static_cast<float>(value)) : tavrel::NumberToText(value);
        QCOMPARE(QString::fromStdString(actual), text);
    }

    void textsInClassicLocale_data() { texts_data(); }
    void textsInClassicLocale() {
        QFETCH(double, value);
        QFETCH(bool, single);
        QFETCH(QString, text);
        const ClassicLocaleScope classic;
        QCOMPARE(QString(std::localeconv()->decimal_point), QString("."));
        const std::string actual =
            single ? tavrel::FloatToText(static_cast<float>(value)) : tavrel::NumberToText(value);
        QCOMPARE(QString::fromStdString(actual), text);
    }

    void classicLocaleScopeRestoresTheCommaLocale() {
        { const ClassicLocaleScope classic; }
        QVERIFY(DecimalPointIsComma());
    }

    // The whole result text, with a value and a tolerance that have decimals.
    void resultText_data() {
        QTest::addColumn<int>("bandMode");
        QTest::addColumn<tavrel::BandColor>("band1");
        QTest::addColumn<tavrel::BandColor>("band2");
        QTest::addColumn<tavrel::BandColor>("band3");
        QTest::addColumn<tavrel::BandColor>("multiplier");
        QTest::addColumn<tavrel::BandColor>("tolerance");
        QTest::addColumn<QString>("text");
        for (const auto& row : eval_cases::kCommaLocaleResults) {
            QTest::newRow(row.tag)
                << row.bandMode << row.band1 << row.band2 << row.band3 << row.multiplier
                << row.tolerance << QString::fromUtf8(row.text);
        }
    }
    void resultText() {
        QFETCH(int, bandMode);
        QFETCH(tavrel::BandColor, band1);
        QFETCH(tavrel::BandColor, band2);
        QFETCH(tavrel::BandColor, band3);
        QFETCH(tavrel::BandColor, multiplier);
        QFETCH(tavrel::BandColor, tolerance);
        QFETCH(QString, text);
        QVERIFY(DecimalPointIsComma());
        tavrel::CreateBandColorTable();
        tavrel::FillBandColorTable();
        const std::string actual =
            tavrel::EvaluateBands(bandMode, band1, band2, band3, multiplier, tolerance);
        tavrel::ReleaseBandColorTable();
        QCOMPARE(QString::fromStdString(actual), text);
    }
};

QTEST_GUILESS_MAIN(TestNumberTextLocale)
#include "test_number_text_locale.moc"
