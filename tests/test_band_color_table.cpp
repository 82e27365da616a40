#include "band_color_table.h"

#include <QTest>

#include <set>

using tavrel::BandColor;

class TestBandColorTable : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { tavrel::ReleaseBandColorTable(); }

    void zeroBeforeCreationAndAfterRelease() {
        QVERIFY(!tavrel::BandColorTableExists());
        for (int p = 1; p <= tavrel::kBandColorCount; ++p) {
            QCOMPARE(tavrel::BandColorAt(p), 0);
        }
        tavrel::CreateBandColorTable();
        QVERIFY(tavrel::BandColorTableExists());
        for (int p = 1; p <= tavrel::kBandColorCount; ++p) {
            QCOMPARE(tavrel::BandColorAt(p), 0);
        }
        tavrel::FillBandColorTable();
        tavrel::ReleaseBandColorTable();
        QVERIFY(!tavrel::BandColorTableExists());
        QCOMPARE(tavrel::BandColorAt(1), 0);
    }

    void filledEntries_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("color");
        const std::pair<const char*, BandColor> rows[] = {
            {"1 brown", 0x000080},
            {"2 red", 0x0000FF},
            {"3 orange", 0x0080FF},
            {"4 yellow", 0x00FFFF},
            {"5 green", 0x00FF00},
            {"6 blue", 0xFF0000},
            {"7 violet", 0xFF0090},
            {"8 grey", 0x808080},
            {"9 white", 0xFFFFFF},
            {"10 black", 0x000000},
            {"11 gold", 0x00D8D8},
            {"12 silver", 0xECECEC},
            {"13 no colour", static_cast<BandColor>(0xFF000000u)},
        };
        int position = 1;
        for (const auto& [tag, color] : rows) {
            QTest::newRow(tag) << position++ << static_cast<int>(color);
        }
    }
    void filledEntries() {
        QFETCH(int, position);
        QFETCH(int, color);
        tavrel::CreateBandColorTable();
        tavrel::FillBandColorTable();
        QCOMPARE(tavrel::BandColorAt(position), color);
    }

    void invariantsTheEvaluationReliesOn() {
        tavrel::CreateBandColorTable();
        tavrel::FillBandColorTable();
        std::set<BandColor> seen;
        for (int p = 1; p <= tavrel::kBandColorCount; ++p) {
            const BandColor c = tavrel::BandColorAt(p);
            QVERIFY2(c < 1 || c > 13, "a colour value would be taken for a position");
            QVERIFY2(seen.insert(c).second, "colour values must be distinct");
        }
        QVERIFY(tavrel::BandColorAt(13) < 0); // no colour is negative as a signed value
    }

    void positionsOutsideTheTableReadZero_data() {
        QTest::addColumn<int>("position");
        QTest::newRow("0") << 0;
        QTest::newRow("14") << 14;
        QTest::newRow("-1") << -1;
        QTest::newRow("INT_MIN") << std::numeric_limits<int>::min();
        QTest::newRow("INT_MAX") << std::numeric_limits<int>::max();
    }
    void positionsOutsideTheTableReadZero() {
        QFETCH(int, position);
        tavrel::CreateBandColorTable();
        tavrel::FillBandColorTable();
        QCOMPARE(tavrel::BandColorAt(position), 0);
    }
};

QTEST_GUILESS_MAIN(TestBandColorTable)
#include "test_band_color_table.moc"
