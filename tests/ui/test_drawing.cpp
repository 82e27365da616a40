// Pixels of the resistor drawing, read back from a grab of the group box.
// Every check samples the centre of a logical pixel, so the same table holds
// at any scale factor (the test also runs with QT_SCALE_FACTOR=2 and 1.5).

#include "band_box.h"
#include "lead_wire.h"
#include "main_window.h"
#include "resistor_body.h"
#include "window_fixture.h"
#include "wire_main_window.h"

#include <QGroupBox>
#include <QSet>
#include <QTest>
#include <QTextEdit>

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
    static bool IsGrey(QRgb c) { return qRed(c) == qGreen(c) && qGreen(c) == qBlue(c); }
    static QImage Pixels(QWidget* widget) {
        return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // How many pixels differ between two images of one size; `first` names the
    // first of them.
    static int Differences(const QImage& shown, const QImage& plain, QString* first) {
        if (shown.size() != plain.size()) {
            if (first != nullptr) {
                *first = QStringLiteral("is the size: the box changed its size");
            }
            return shown.width() * shown.height();
        }
        int differing = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const QRgb a = shown.pixel(x, y) & 0xFFFFFF;
                const QRgb b = plain.pixel(x, y) & 0xFFFFFF;
                if (a != b && differing++ == 0 && first != nullptr) {
                    *first = QStringLiteral("at (%1, %2): #%3 instead of #%4")
                                 .arg(x)
                                 .arg(y)
                                 .arg(a, 6, 16, QLatin1Char('0'))
                                 .arg(b, 6, 16, QLatin1Char('0'));
                }
            }
        }
        return differing;
    }
    // How many pixels of `image` have the colour `color`.
    static int Count(const QImage& image, QRgb color) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                count += (image.pixel(x, y) & 0xFFFFFF) == color ? 1 : 0;
            }
        }
        return count;
    }

private slots:
    void init() {
        m_window = fixture::OpenWindow();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        grab();
        // Qt keeps the factor in single precision: 1.090909 comes back as
        // 1.0908966.
        const double wanted = qgetenv("QT_SCALE_FACTOR").isEmpty()
                                  ? 1.0
                                  : qgetenv("QT_SCALE_FACTOR").toDouble();
        QVERIFY2(std::abs(m_ratio - wanted) < 1e-4,
                 qPrintable(QStringLiteral("drawn at %1 device pixels per pixel, wanted %2")
                                .arg(m_ratio)
                                .arg(wanted)));
    }
    void cleanup() { fixture::CloseWindow(m_window); }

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

    // Under the platform's palette the window and the button face may be one colour; here
    // every role that could stand in for the face has a colour of its own, and the band must
    // show the face colour, the one written here.
    void noColourIsTheButtonFaceNotAnotherRole_data() {
        QTest::addColumn<QColor>("face");
        QTest::addColumn<QColor>("window");
        QTest::newRow("grey face on a cream window")
            << QColor(212, 208, 200) << QColor(236, 233, 216);
        QTest::newRow("dark face on a pale window") << QColor(64, 64, 72) << QColor(240, 240, 240);
    }
    void noColourIsTheButtonFaceNotAnotherRole() {
        QFETCH(QColor, face);
        QFETCH(QColor, window);
        QPalette palette = m_window->palette();
        palette.setColor(QPalette::Window, window);
        palette.setColor(QPalette::Button, face);
        palette.setColor(QPalette::Base, QColor(250, 250, 250));
        palette.setColor(QPalette::AlternateBase, QColor(230, 250, 230));
        palette.setColor(QPalette::Light, QColor(255, 255, 224));
        palette.setColor(QPalette::Midlight, QColor(224, 224, 255));
        palette.setColor(QPalette::Mid, QColor(160, 144, 128));
        palette.setColor(QPalette::Dark, QColor(96, 80, 64));
        palette.setColor(QPalette::Shadow, QColor(16, 8, 0));
        m_window->setPalette(palette); // the window's own; it goes with the window
        for (const int n : {2, 5}) {
            m_window->band(n)->setBandColor(static_cast<tavrel::BandColor>(0xFF000000u));
        }
        grab();
        for (const int left : {75, 195}) { // bands 2 and 5
            for (const QPoint p : {QPoint(left, 1), QPoint(left + 24, 70), QPoint(left + 12, 35)}) {
                QCOMPARE(QColor(at(39 + p.x(), 99 + p.y())), face);
            }
        }
        QCOMPARE(m_window->band(2)->bandColor(), int(0xFF000000));
        QCOMPARE(m_window->band(5)->bandColor(), int(0xFF000000));
    }

    // The result box shows its selection only while it has the focus: once the focus has
    // moved on, the box looks exactly as it does with nothing selected. The second row gives
    // the window a selection colour of its own, so that the check also names the colour.
    void theResultBoxHidesItsSelectionWithoutTheFocus_data() {
        QTest::addColumn<bool>("blueSelection");
        QTest::newRow("the platform's selection colour") << false;
        QTest::newRow("a blue selection colour") << true;
    }
    void theResultBoxHidesItsSelectionWithoutTheFocus() {
        QFETCH(bool, blueSelection);
        const QRgb blue = rgb(0, 0, 255);
        if (blueSelection) {
            QPalette palette = m_window->palette();
            palette.setColor(QPalette::Highlight, QColor(0, 0, 255));
            palette.setColor(QPalette::HighlightedText, QColor(255, 255, 0));
            m_window->setPalette(palette); // the window's own; it goes with the window
        }
        auto* box = m_window->findChild<QTextEdit*>("编辑框1");
        auto* fiveBands = m_window->findChild<QWidget*>("单选框2");
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        box->setPlainText(QStringLiteral("47KΩ±5% 有效数字"));
        box->setFocus();
        QTRY_VERIFY(box->hasFocus());
        box->selectAll();
        const QImage focused = Pixels(box);

        fiveBands->setFocus();
        QTRY_VERIFY(!box->hasFocus());
        QVERIFY(box->textCursor().hasSelection());
        const QImage selected = Pixels(box);
        box->moveCursor(QTextCursor::End);
        QVERIFY(!box->textCursor().hasSelection());
        const QImage unselected = Pixels(box);

        // With the focus the selection shows: more changes than a caret two pixels wide
        // running the box's full height could make.
        const int caret = static_cast<int>(2 * box->height() * m_ratio * m_ratio);
        QVERIFY2(Differences(focused, unselected, nullptr) > caret,
                 "with the focus the selection shows");
        if (blueSelection) {
            QVERIFY2(Count(focused, blue) > caret, "with the focus the selection shows in blue");
            QCOMPARE(Count(selected, blue), 0);
        }
        QString first;
        const int differing = Differences(selected, unselected, &first);
        if (differing != 0 && m_ratio != std::floor(m_ratio)) {
            // Between whole device pixels, Qt draws the text of a line in two
            // clipped passes, the selected part and the rest; a glyph that
            // straddles the selection's edge gets the device column on that
            // edge inked by both, a shade darker. Only that may differ: grey
            // text pixels, in at most the two columns of the selection's
            // ends. A shown selection changes the white around the text.
            QSet<int> columns;
            int other = 0;
            for (int y = 0; y < selected.height(); ++y) {
                for (int x = 0; x < selected.width(); ++x) {
                    const QRgb a = selected.pixel(x, y) & 0xFFFFFF;
                    const QRgb b = unselected.pixel(x, y) & 0xFFFFFF;
                    if (a == b) {
                        continue;
                    }
                    const bool greyInk = IsGrey(a) && IsGrey(b) && b != rgb(255, 255, 255);
                    if (greyInk) {
                        columns.insert(x);
                    } else if (other++ == 0) {
                        first = QStringLiteral("at (%1, %2): #%3 instead of #%4")
                                    .arg(x)
                                    .arg(y)
                                    .arg(a, 6, 16, QLatin1Char('0'))
                                    .arg(b, 6, 16, QLatin1Char('0'));
                    }
                }
            }
            QVERIFY2(other == 0 && columns.size() <= 2,
                     qPrintable(QStringLiteral("without the focus the selection still shows: "
                                               "%1 pixels differ from the box with nothing "
                                               "selected, %2 of them other than text drawn a "
                                               "shade darker (the first %3), in %4 columns")
                                    .arg(differing)
                                    .arg(other)
                                    .arg(first)
                                    .arg(columns.size())));
            return;
        }
        QVERIFY2(differing == 0,
                 qPrintable(QStringLiteral("without the focus the selection still shows: %1 "
                                           "pixels differ from the box with nothing selected, "
                                           "the first %2")
                                .arg(differing)
                                .arg(first)));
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
