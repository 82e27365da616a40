#include "band_color_table.h"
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
        QTest::newRow("4.7") << 4.7 << false << "4.7";
        QTest::newRow("0.47") << 0.47 << false << "0.47";
        QTest::newRow("99900, no grouping") << 99900.0 << false << "99900";
        QTest::newRow("-2.5") << -2.5 << false << "-2.5";
        QTest::newRow("1234567890123") << 1234567890123.0 << false << "1234567890123";
        QTest::newRow("12345678901234") << 12345678901234.0 << false << "1.234567890123e+013";
        QTest::newRow("0.00001") << 0.00001 << false << "1e-005";
        QTest::newRow("one third") << 1.0 / 3 << false << "0.3333333333333";
        QTest::newRow("single 0.25") << 0.25 << true << "0.25";
        QTest::newRow("single 0.05") << double(0.05f) << true << "0.05";
        QTest::newRow("single 123456.703125") << 123456.703125 << true << "123457";
        QTest::newRow("single 1234567") << 1234567.0 << true << "1.23457e+006";
        QTest::newRow("single -0.1") << double(-0.1f) << true << "-0.1";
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
        QTest::addColumn<QString>("text");
        QTest::newRow("four bands") << 4 << "4.7Ω±5%";
        QTest::newRow("five bands") << 5 << "47.7Ω±0.05%";
    }
    void resultText() {
        QFETCH(int, bandMode);
        QFETCH(QString, text);
        QVERIFY(DecimalPointIsComma());
        tavrel::CreateBandColorTable();
        tavrel::FillBandColorTable();
        // yellow, violet, violet, gold multiplier; gold or grey tolerance
        const std::string actual = tavrel::EvaluateBands(
            bandMode, 0x00FFFF, 0xFF0090, 0xFF0090, 0x00D8D8, bandMode == 4 ? 0x00D8D8 : 0x808080);
        tavrel::ReleaseBandColorTable();
        QCOMPARE(QString::fromStdString(actual), text);
    }
};

QTEST_GUILESS_MAIN(TestNumberTextLocale)
#include "test_number_text_locale.moc"
