// SPDX-License-Identifier: GPL-3.0-or-later
#include "band_color_table.h"
#include "eval_cases/evaluate_bands_cases.h"
#include "evaluate_bands.h"

#include <QTest>

#include <string>
#include <string_view>
#include <vector>

using tavrel::BandColor;
using tavrel::EvaluateBands;

// The rows and the model of the colour code live in eval_cases/, where the Windows runner reads
// them too.

namespace {

QString Evaluate(int bandMode, BandColor b1, BandColor b2, BandColor b3, BandColor multiplier,
                 BandColor tolerance) {
    return QString::fromStdString(EvaluateBands(bandMode, b1, b2, b3, multiplier, tolerance));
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

QTestData& AddRow(const eval_cases::BandsCase& c) {
    return QTest::newRow(c.tag.c_str())
           << c.bandMode << c.band1 << c.band2 << c.band3 << c.multiplier << c.tolerance
           << QString::fromStdString(c.expected);
}

void AddRows(const std::vector<eval_cases::BandsCase>& cases) {
    for (const auto& c : cases) {
        AddRow(c);
    }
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
        AddRows(eval_cases::WorkedResults());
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

    // Each colour in each place, written out by hand.
    void eachColourInEachPlace_data() {
        AddBandColumns();
        AddRows(eval_cases::EachColourInEachPlace());
    }
    void eachColourInEachPlace() { workedResults(); }

    // A colour in no entry keeps its value and is judged as a plain signed number.
    void coloursOutsideTheTable_data() {
        AddBandColumns();
        AddRows(eval_cases::ColoursOutsideTheTable());
    }
    void coloursOutsideTheTable() { workedResults(); }

    void bandCounts_data() {
        AddBandColumns();
        AddRows(eval_cases::BandCounts());
    }
    void bandCounts() { workedResults(); }

    // Against an all-zero table, and a table never created.
    void unfilledTable_data() {
        AddBandColumns();
        QTest::addColumn<bool>("created");
        for (const bool created : {true, false}) {
            for (const auto& c : eval_cases::UnfilledTable(created)) {
                AddRow(c) << created;
            }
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
    // the meanings alone; every result is also valid UTF-8 of the result's form.
    void everyCombination() {
        const eval_cases::SweepResult sweep = eval_cases::EveryCombination();
        QCOMPARE(sweep.checked, 2 * 13 * 13 * 13 * 13 * 13);
        QVERIFY2(sweep.mismatches == 0, (std::to_string(sweep.mismatches) +
                                         " wrong or malformed results, the first: " + sweep.first)
                                            .c_str());
    }

    // The checks of the result form reject what they must, so that the sweep above proves
    // something.
    void resultFormCheck_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("valid");
        for (const auto& c : eval_cases::kResultForms) {
            QTest::newRow(c.tag) << QByteArray(c.bytes.data(), qsizetype(c.bytes.size()))
                                 << c.valid;
        }
    }
    void resultFormCheck() {
        QFETCH(QByteArray, text);
        QFETCH(bool, valid);
        const std::string_view view(text.constData(), static_cast<std::size_t>(text.size()));
        QCOMPARE(eval_cases::IsValidUtf8(view) && eval_cases::HasResultForm(view), valid);
    }

    void utf8Check_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("valid");
        for (const auto& c : eval_cases::kUtf8Checks) {
            QTest::newRow(c.tag) << QByteArray(c.bytes.data(), qsizetype(c.bytes.size()))
                                 << c.valid;
        }
    }
    void utf8Check() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, valid);
        QCOMPARE(eval_cases::IsValidUtf8(
                     std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))),
                 valid);
    }
};

QTEST_GUILESS_MAIN(TestEvaluateBands)
#include "test_evaluate_bands.moc"
