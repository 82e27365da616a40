// SPDX-License-Identifier: GPL-3.0-or-later
// Pixels of the resistor drawing, read back from a grab of the group box.
// Every check samples the centre of a logical pixel, so the same table holds
// at any scale factor (the test also runs with QT_SCALE_FACTOR=2 and 1.5).

#include "band_box.h"
#include "lead_wire.h"
#include "look_checks.h"
#include "main_window.h"
#include "resistor_body.h"
#include "window_fixture.h"
#include "wire_main_window.h"

#include <QGroupBox>
#include <QSet>
#include <QTest>
#include <QtMath>
#include <QTextBrowser>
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
        const QPoint p(39 + inBody.x(), 99 + inBody.y());
        if (color != rgb(0, 0, 0)) {
            QCOMPARE(at(p.x(), p.y()), color);
            return;
        }
        // The outline is whole device pixels, as thick on every side; where a
        // window pixel is one and a half device pixels, it covers a device
        // pixel that reaches into the edge's pixel, not always its centre.
        QList<QRgb> seen;
        for (int y = qFloor(p.y() * m_ratio); y < (p.y() + 1) * m_ratio; ++y) {
            for (int x = qFloor(p.x() * m_ratio); x < (p.x() + 1) * m_ratio; ++x) {
                seen << (m_image.pixel(x, y) & 0xFFFFFF);
            }
        }
        QVERIFY2(seen.contains(color),
                 qPrintable(QStringLiteral("no outline in the pixel (%1, %2) of the body: its "
                                           "first device pixel is #%3")
                                .arg(inBody.x())
                                .arg(inBody.y())
                                .arg(seen.value(0), 6, 16, QLatin1Char('0'))));
    }

    // The outline is one closed black line, as thick on every side, in the
    // window's device pixels at whatever zoom the test runs (1, 12/11, 13/11,
    // 15/11, 1.5 and 2): where a side of the body falls inside a device pixel,
    // a straight edge must not take two rows where the others take one, nor
    // stand a row off the ends of the corners' arcs.
    void outlineIsOneEvenClosedLine() {
        // Band 4 is black: given another colour, only the outline is black.
        m_window->band(4)->setBandColor(0x00FF0000);
        const QPixmap pixmap = m_window->grab();
        const QImage image = pixmap.toImage().convertToFormat(QImage::Format_RGB32);
        const qreal r = pixmap.devicePixelRatio();

        // The body in the window: left 28 + 39, top 16 + 99, 256 x 72; its
        // corners are quarters of an ellipse 51 x 14, so the straight edges
        // run from 25.5 in from the left and right and 7 in from the top and
        // bottom. Each side is read across a strip from a little outside the
        // body to the corners' depth inside it; the top and bottom also four
        // device pixels into each arc, which that near its end leaves the
        // straight line by less than a tenth of a pixel (the left and right
        // arcs turn away at once).
        const qreal left = 67, top = 115, right = 67 + 256, bottom = 115 + 72;
        struct Side {
            const char* name;
            bool across; // the side runs across: read column by column
            qreal from, to; // its straight part, along it
            qreal stripFrom, stripTo; // the strip read, across it
            int intoCorners;
            int outward; // -1: the outside lies before the strip's first dot, 1: after
        };
        const Side sides[] = {
            {"top", true, left + 25.5, right - 25.5, top - 2, top + 7, 4, -1},
            {"bottom", true, left + 25.5, right - 25.5, bottom - 7, bottom + 2, 4, 1},
            {"left", false, top + 7, bottom - 7, left - 2, left + 25, 0, -1},
            {"right", false, top + 7, bottom - 7, right - 25, right + 2, 0, 1},
        };
        const auto span = [](const QList<int>& dots) {
            return dots.isEmpty() ? QStringLiteral("nothing")
                                  : QStringLiteral("%1 to %2 (%3 dots)")
                                        .arg(dots.first())
                                        .arg(dots.last())
                                        .arg(dots.size());
        };
        qsizetype thickness = -1;
        for (const Side& side : sides) {
            const int first = static_cast<int>(std::ceil(side.from * r)) - side.intoCorners;
            const int last = static_cast<int>(std::floor(side.to * r)) - 1 + side.intoCorners;
            QList<int> straight;
            for (int at = first; at <= last; ++at) {
                QList<int> dots;
                for (int d = static_cast<int>(std::floor(side.stripFrom * r));
                     d <= static_cast<int>(std::ceil(side.stripTo * r)); ++d) {
                    const QPoint p = side.across ? QPoint(at, d) : QPoint(d, at);
                    if ((image.pixel(p) & 0xFFFFFF) == 0) {
                        dots << d;
                    }
                }
                if (at == first) {
                    straight = dots;
                }
                // The outline is the body's edge: just outside it, no body colour.
                if (!dots.isEmpty()) {
                    const int d = side.outward < 0 ? dots.first() - 1 : dots.last() + 1;
                    const QPoint p = side.across ? QPoint(at, d) : QPoint(d, at);
                    QVERIFY2((image.pixel(p) & 0xFFFFFF) != rgb(196, 240, 240),
                             qPrintable(QStringLiteral("at %1x zoom the body shows outside its "
                                                       "outline, at device pixel (%2, %3)")
                                            .arg(r)
                                            .arg(p.x())
                                            .arg(p.y())));
                }
                QVERIFY2(!dots.isEmpty() && dots.last() - dots.first() + 1 == dots.size(),
                         qPrintable(QStringLiteral("at %1x zoom the %2 side is not one line: at "
                                                   "device %3 %4 the outline covers %5")
                                        .arg(r)
                                        .arg(side.name)
                                        .arg(side.across ? "column" : "row")
                                        .arg(at)
                                        .arg(span(dots))));
                QVERIFY2(dots == straight,
                         qPrintable(QStringLiteral("at %1x zoom the %2 side jogs: at device %3 "
                                                   "%4 it covers %5, at %3 %6 %7")
                                        .arg(r)
                                        .arg(side.name)
                                        .arg(side.across ? "column" : "row")
                                        .arg(first)
                                        .arg(span(straight))
                                        .arg(at)
                                        .arg(span(dots))));
            }
            if (thickness < 0) {
                thickness = straight.size();
            }
            QVERIFY2(straight.size() == thickness,
                     qPrintable(QStringLiteral("at %1x zoom the outline is %2 device pixels thick "
                                               "on the %3 side, %4 on the top")
                                    .arg(r)
                                    .arg(straight.size())
                                    .arg(side.name)
                                    .arg(thickness)));
        }

        // Closed: the body's colour inside the outline does not reach the
        // outside of it, going from dot to dot across sides only (a gap in
        // the outline lets it through, a diagonal step of the line does not).
        const QRect region(QPoint(static_cast<int>(std::floor(left * r)) - 2,
                                  static_cast<int>(std::floor(top * r)) - 2),
                           QPoint(static_cast<int>(std::ceil(right * r)) + 1,
                                  static_cast<int>(std::ceil(bottom * r)) + 1));
        QVector<bool> seen(region.width() * region.height(), false);
        // From the body's middle, between bands 3 and 4.
        QList<QPoint> next{QPoint(static_cast<int>(195 * r), static_cast<int>(151 * r))};
        QPoint leak(-1, -1);
        while (!next.isEmpty() && leak.x() < 0) {
            const QPoint p = next.takeLast();
            if (!region.contains(p)) {
                continue;
            }
            const int index = (p.y() - region.top()) * region.width() + p.x() - region.left();
            if (seen[index] || (image.pixel(p) & 0xFFFFFF) == 0) {
                continue;
            }
            seen[index] = true;
            if (p.x() == region.left() || p.x() == region.right() || p.y() == region.top() ||
                p.y() == region.bottom()) {
                leak = p;
            }
            next << p + QPoint(1, 0) << p - QPoint(1, 0) << p + QPoint(0, 1) << p - QPoint(0, 1);
        }
        QVERIFY2(leak.x() < 0, qPrintable(QStringLiteral("at %1x zoom the outline is not closed: "
                                                         "from inside the body, device pixel "
                                                         "(%2, %3) outside it is reached")
                                              .arg(r)
                                              .arg(leak.x())
                                              .arg(leak.y())));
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

    // The group box's inside and the labels' backgrounds are the face colour
    // for buttons, the one the window stands on, also where a theme's window
    // colour differs from it; the box's top edge runs whole through the
    // middle of its caption, above the labels. Empty colours: the platform's.
    void groupBoxIsTheFaceWithItsEdgeThroughTheCaption_data() {
        QTest::addColumn<QColor>("face");
        QTest::addColumn<QColor>("window");
        QTest::addColumn<QColor>("text");
        QTest::newRow("the platform's colours") << QColor() << QColor() << QColor();
        QTest::newRow("grey face on a cream window")
            << QColor(212, 208, 200) << QColor(236, 233, 216) << QColor(0, 0, 0);
        QTest::newRow("dark face on a darker window")
            << QColor(41, 44, 48) << QColor(32, 35, 38) << QColor(252, 252, 252);
    }
    void groupBoxIsTheFaceWithItsEdgeThroughTheCaption() {
        QFETCH(QColor, face);
        QFETCH(QColor, window);
        QFETCH(QColor, text);
        if (face.isValid()) {
            QPalette palette(face, window);
            for (const auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
                palette.setColor(role, text);
            }
            m_window->setPalette(palette); // the window's own; it goes with the window
        } else {
            face = QApplication::palette().color(QPalette::Button);
            text = QApplication::palette().color(QPalette::WindowText);
        }
        const QImage client = looks::Client(m_window.get());
        const QString inside = looks::InsideIsTheFace(client, face.rgb());
        QVERIFY2(inside.isEmpty(), qPrintable(inside));
        const QString edge = looks::TopEdgeIsWhole(client, face.rgb(), text.rgb());
        QVERIFY2(edge.isEmpty(), qPrintable(edge));
    }

    // A caption bar up to 41 pixels high leaves the client area rows 0 to
    // 345 of the window's 387; the credits' two lines end above the last of
    // them, at every zoom.
    void creditsEndAboveWhatATallCaptionLeaves() {
        QTRY_VERIFY_WITH_TIMEOUT(
            !m_window->findChild<QTextBrowser*>("简单超文本框1")->toPlainText().isEmpty(), 10000);
        const QColor face = QApplication::palette().color(QPalette::Button);
        const QString ink = looks::CreditsEndBy(looks::Client(m_window.get()), face.rgb(), 344);
        QVERIFY2(ink.isEmpty(), qPrintable(ink));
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
