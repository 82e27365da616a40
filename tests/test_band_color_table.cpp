// SPDX-License-Identifier: GPL-3.0-or-later
#include "band_color_table.h"
#include "eval_cases/band_color_table_cases.h"

#include <QTest>

#include <set>

using tavrel::BandColor;

// Checks the table's lifecycle, its filled entries, the properties the evaluation depends on, and
// reads at positions outside it; each test builds the table it needs.
class TestBandColorTable : public QObject {
    Q_OBJECT

private slots:
    // Runs after every test function and every data row, so each one starts with no table, even
    // when the one before failed midway.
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
        // Filling before the release shows that a released table reads zero even after it held
        // values.
        tavrel::FillBandColorTable();
        tavrel::ReleaseBandColorTable();
        QVERIFY(!tavrel::BandColorTableExists());
        QCOMPARE(tavrel::BandColorAt(1), 0);
    }

    void filledEntries_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("color");
        for (const auto& row : eval_cases::kFilledEntries) {
            QTest::newRow(row.tag) << row.position << static_cast<int>(row.color);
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
            // No filled colour may fall in 1 to 13, the range the message calls positions.
            QVERIFY2(c < 1 || c > 13, "a colour value would be taken for a position");
            // set::insert reports false in .second for a value already seen, so any repeated
            // colour fails here.
            QVERIFY2(seen.insert(c).second, "colour values must be distinct");
        }
        QVERIFY(tavrel::BandColorAt(13) < 0); // no colour is negative as a signed value
    }

    void positionsOutsideTheTableReadZero_data() {
        QTest::addColumn<int>("position");
        for (const auto& row : eval_cases::kPositionsOutsideTheTable) {
            QTest::newRow(row.tag) << row.position;
        }
    }
    void positionsOutsideTheTableReadZero() {
        QFETCH(int, position);
        // The table is created and filled first, so a zero here comes from the position alone and
        // not from an empty table.
        tavrel::CreateBandColorTable();
        tavrel::FillBandColorTable();
        QCOMPARE(tavrel::BandColorAt(position), 0);
    }
};

// Runs the slots with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(TestBandColorTable)
#include "test_band_color_table.moc"
