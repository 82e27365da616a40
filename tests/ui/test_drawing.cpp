// Pixels of the resistor drawing, read back from a grab of the group box.
// Every check samples the centre of a logical pixel, so the same table holds
// at any scale factor (the test also runs with QT_SCALE_FACTOR=2 and 1.5).

#include "band_box.h"
#include "lead_wire.h"
#include "main_window.h"
#include "window_fixture.h"
#include "resistor_body.h"
#include "wire_main_window.h"

#include <QGroupBox>
#include <QTest>

#include <cmath>
#include <memory>

using tavrel::MainWindow;

class TestDrawing : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<MainWindow> m_window;
    QImage m_image;
    qreal m_ratio = 1;

    void grab() {
        auto* group = m_window->findChild<QGroupBox*>("分组框1");
        const QPixmap pixmap = group->grab();
        m_ratio = pixmap.devicePixelRatio();
        m_image = pixmap.toImage().convertToFormat(QImage::Format_RGB32);
    }
    // The colour at the centre of logical pixel (x, y) of the group box.
    QRgb at(int x, int y) const {
        const int dx = static_cast<int>(std::floor((x + 0.5) * m_ratio));
        const int dy = static_cast<int>(std::floor((y + 0.5) * m_ratio));
        return m_image.pixel(dx, dy) & 0xFFFFFF;
    }
    static QRgb rgb(int r, int g, int b) { return qRgb(r, g, b) & 0xFFFFFF; }

private slots:
    void init() {
        m_window = fixture::OpenWindow();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        grab();
        QCOMPARE(m_ratio, qgetenv("QT_SCALE_FACTOR").isEmpty()
                              ? 1.0
                              : qgetenv("QT_SCALE_FACTOR").toDouble());
    }
    void cleanup() {
        fixture::CloseWindow(m_window);
    }

    void wireRowsShadeGreyWhiteGrey_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("level");
        const int levels[] = {128, 170, 212, 255, 213, 171};
        for (int row = 0; row < 6; ++row) {
            QTest::addRow("row %d", row) << row << levels[row];
        }
    }
    void wireRowsShadeGreyWhiteGrey() {
        QFETCH(int, row);
        QFETCH(int, level);
        QCOMPARE(tavrel::LeadWire::RowColor(row, 6), QColor(level, level, level));
        // The stubs show left (21 to 38) and right (295 to 314) of the body.
        for (int x : {21, 30, 38, 295, 305, 314}) {
            QCOMPARE(at(x, 131 + row), rgb(level, level, level));
        }
        // Under the body the wire does not show.
        QCOMPARE(at(39 + 20, 131 + row), rgb(196, 240, 240));
    }

    void bodyFillAndOutline_data() {
        QTest::addColumn<QPoint>("inBody");
        QTest::addColumn<QRgb>("color");
        const QRgb body = rgb(196, 240, 240);
        const QRgb black = rgb(0, 0, 0);
        QTest::newRow("inside, left of band 1") << QPoint(20, 20) << body;
        QTest::newRow("inside, between bands") << QPoint(67, 50) << body;
        QTest::newRow("top edge") << QPoint(128, 0) << black;
        QTest::newRow("bottom edge") << QPoint(128, 71) << black;
        QTest::newRow("left edge") << QPoint(0, 36) << black;
        QTest::newRow("right edge") << QPoint(255, 36) << black;
        QTest::newRow("top-left corner, outside the arc") << QPoint(0, 0) << body;
        QTest::newRow("top-right corner, outside the arc") << QPoint(255, 0) << body;
        QTest::newRow("bottom-left corner, outside the arc") << QPoint(0, 71) << body;
        QTest::newRow("bottom-right corner, outside the arc") << QPoint(255, 71) << body;
        QTest::newRow("top edge ends before the corner arc") << QPoint(10, 0) << body;
        QTest::newRow("inside the top-left arc") << QPoint(12, 4) << body;
    }
    void bodyFillAndOutline() {
        QFETCH(QPoint, inBody);
        QFETCH(QRgb, color);
        QCOMPARE(at(39 + inBody.x(), 99 + inBody.y()), color);
    }

    void bandsStandWhereTheyArePainted_data() {
        QTest::addColumn<int>("left");
        QTest::addColumn<QRgb>("color");
        QTest::newRow("band 1 brown") << 35 << rgb(128, 0, 0);
        QTest::newRow("band 2 red") << 75 << rgb(255, 0, 0);
        QTest::newRow("band 3 orange") << 115 << rgb(255, 128, 0);
        QTest::newRow("band 4 black") << 155 << rgb(0, 0, 0);
        QTest::newRow("band 5 green") << 195 << rgb(0, 255, 0);
    }
    void bandsStandWhereTheyArePainted() {
        QFETCH(int, left);
        QFETCH(QRgb, color);
        // Band rectangles: left to left + 24, rows 1 to 70 of the body.
        for (const QPoint p : {QPoint(left, 1), QPoint(left + 24, 70), QPoint(left + 12, 35)}) {
            QCOMPARE(at(39 + p.x(), 99 + p.y()), color);
        }
        QCOMPARE(at(39 + left - 1, 99 + 35), rgb(196, 240, 240));
        QCOMPARE(at(39 + left + 25, 99 + 35), rgb(196, 240, 240));
    }

    void noColourPaintsTheFaceColourAndReadsBackUnchanged() {
        tavrel::BandBox* band = m_window->band(2);
        band->setBandColor(tavrel::kNoColor);
        QCOMPARE(band->bandColor(), tavrel::kNoColor);
        grab();
        const QRgb face = band->palette().color(QPalette::Button).rgb() & 0xFFFFFF;
        QVERIFY(face != rgb(196, 240, 240));
        QCOMPARE(at(39 + 75 + 12, 99 + 35), face);
    }

    void anyStoredValueReadsBackExactly_data() {
        QTest::addColumn<int>("value");
        QTest::newRow("top byte set, not no colour") << int(0x7F123456);
        QTest::newRow("INT_MIN") << std::numeric_limits<int>::min();
        QTest::newRow("-1") << -1;
        QTest::newRow("table position 5") << 5;
    }
    void anyStoredValueReadsBackExactly() {
        QFETCH(int, value);
        m_window->band(4)->setBandColor(value);
        QCOMPARE(m_window->band(4)->bandColor(), value);
        grab(); // painting any value must be safe
        QCOMPARE(at(39 + 155 + 12, 99 + 35),
                 rgb(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF));
    }

    void fourBandLayoutDrawsTheBodyWhereBand3Stood() {
        m_window->SwitchToFourBands();
        grab();
        QCOMPARE(at(39 + 127, 99 + 35), rgb(196, 240, 240));
        QCOMPARE(at(39 + 50, 99 + 35), rgb(128, 0, 0));
        QCOMPARE(at(39 + 185 + 24, 99 + 35), rgb(0, 255, 0));
    }
};

QTEST_MAIN(TestDrawing)
#include "test_drawing.moc"
