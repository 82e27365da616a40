// SPDX-License-Identifier: GPL-3.0-or-later
// Pixels of the colour pop-up, grabbed while it is open. Expected colours are
// worked out here from the look's own numbers: the swatch column runs from
// (227, 239, 255) in its first device column to (136, 174, 228) in its last,
// the highlight (255, 238, 194) lies over the item at opacity 220 of 255.
// Samples take the centre of a logical pixel, so the checks hold at any
// scale factor (the test also runs with QT_SCALE_FACTOR=2).

#include "color_menu_style.h"
#include "main_window.h"
#include "window_fixture.h"
#include "wire_main_window.h"

#include <QFontMetrics>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>

using tavrel::MainWindow;

namespace {

constexpr QRgb kSwatches[12] = {0x880015, 0xED1B24, 0xFF7F26, 0xFEF200, 0x23B14D, 0x3F47CC,
                                0xA349A3, 0x7F7F7F, 0xFFFFFF, 0x000000, 0xFFC90D, 0xE3E3E3};

QRgb Mix(QRgb under, QRgb over, double share) {
    const auto channel = [&](int u, int o) {
        return static_cast<int>(std::lround(u + (o - u) * share));
    };
    return qRgb(channel(qRed(under), qRed(over)), channel(qGreen(under), qGreen(over)),
                channel(qBlue(under), qBlue(over))) &
           0xFFFFFF;
}
QRgb Lit(QRgb under) {
    return Mix(under, 0xFFEEC2, 220.0 / 255.0);
}

struct Grab {
    QImage image;
    qreal ratio = 1;
    QList<QRect> items; // logical, in the pop-up
    QSize size;

    QRgb at(int x, int y) const {
        return image.pixel(static_cast<int>(std::floor((x + 0.5) * ratio)),
                           static_cast<int>(std::floor((y + 0.5) * ratio))) &
               0xFFFFFF;
    }
    // The swatch column's colour under logical column x (0 to 21).
    QRgb column(int x) const {
        const int device = static_cast<int>(std::floor((x + 0.5) * ratio));
        const int last = static_cast<int>(std::lround(22 * ratio)) - 1;
        return Mix(0xE3EFFF, 0x88AEE4, static_cast<double>(device) / last);
    }
    // The leftmost dark (text) pixel of item i, in logical x from the item's left.
    int textStart(int i) const {
        const QRect r = items[i];
        for (int x = 22; x < r.width() - 1; ++x) {
            for (int y = r.top() + 2; y < r.bottom() - 1; ++y) {
                if (qGray(at(r.left() + x, y)) < 100) {
                    return x;
                }
            }
        }
        return -1;
    }
    // The grey level (0 black, 255 white) of the darkest pixel of item i's
    // text, which starts 27 pixels in.
    int darkestText(int i) const {
        const QRect r = items[i];
        int darkest = 255;
        for (int x = 27; x < 60; ++x) {
            for (int y = r.top() + 2; y < r.bottom() - 1; ++y) {
                darkest = std::min(darkest, qGray(at(r.left() + x, y)));
            }
        }
        return darkest;
    }
};

} // namespace

class TestColorMenuLook : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<MainWindow> m_window;
    Grab m_plain;
    Grab m_lit; // with item m_litItem highlighted
    int m_litItem = 4;

    static Grab Take(QMenu* popup) {
        Grab g;
        const QPixmap pixmap = popup->grab();
        g.ratio = pixmap.devicePixelRatio();
        g.image = pixmap.toImage().convertToFormat(QImage::Format_RGB32);
        g.size = popup->size();
        for (QAction* a : popup->actions()) {
            g.items << popup->actionGeometry(a);
        }
        return g;
    }

private slots:
    void initTestCase() {
        m_window = fixture::OpenWindow();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        QVERIFY(fixture::PressBand(m_window->band(1), [this](QMenu* popup) {
            if (!QTest::qWaitForWindowExposed(popup)) {
                return; // m_plain stays empty and the checks below fail
            }
            m_plain = Take(popup);
            popup->setActiveAction(popup->actions().value(m_litItem - 1));
            m_lit = Take(popup);
            popup->close();
        }));
        QCOMPARE(m_plain.items.size(), 13);
        qInfo("pop-up %dx%d, items %d high, scale %.2f", m_plain.size.width(),
              m_plain.size.height(), m_plain.items[0].height(), m_plain.ratio);
    }
    void cleanupTestCase() {
        fixture::CloseWindow(m_window);
    }

    void itemsAreEquallyHighAndStacked() {
        const QFont menuFont = QApplication::font("QMenu");
        const int expected = std::max(16, QFontMetrics(menuFont).height()) + 8;
        for (int i = 0; i < 13; ++i) {
            QCOMPARE(m_plain.items[i].height(), expected);
            QCOMPARE(m_plain.items[i].width(), m_plain.items[0].width());
            if (i > 0) {
                QCOMPARE(m_plain.items[i].top(), m_plain.items[i - 1].bottom() + 1);
            }
        }
    }

    void highlightingKeepsTheSize() {
        QCOMPARE(m_lit.size, m_plain.size);
        QCOMPARE(m_lit.items, m_plain.items);
    }

    void plainItems_data() {
        QTest::addColumn<int>("item");
        for (int i = 1; i <= 13; ++i) {
            QTest::addRow("item %d", i) << i;
        }
    }
    void plainItems() {
        QFETCH(int, item);
        const Grab& g = m_plain;
        const QRect r = g.items[item - 1];
        const int swatchTop = r.top() + (r.height() - 16) / 2;
        // Background right of the column, away from the text.
        QCOMPARE(g.at(r.right(), r.top()), qRgb(249, 248, 247) & 0xFFFFFF);
        QCOMPARE(g.at(r.right() - 3, r.bottom()), qRgb(249, 248, 247) & 0xFFFFFF);
        QCOMPARE(g.at(r.left() + 22, r.top()), qRgb(249, 248, 247) & 0xFFFFFF);
        // The column's gradient at its two edges and middle, above the swatch.
        for (int x : {0, 10, 21}) {
            QCOMPARE(g.at(r.left() + x, r.top()), g.column(x));
            QCOMPARE(g.at(r.left() + x, r.bottom()), g.column(x));
        }
        // The swatch fills (3, top) to (18, top + 15), column pixels around it.
        if (item < 13) {
            const QRgb swatch = kSwatches[item - 1];
            for (const QPoint p : {QPoint(3, 0), QPoint(18, 15), QPoint(10, 8)}) {
                QCOMPARE(g.at(r.left() + p.x(), swatchTop + p.y()), swatch);
            }
            QCOMPARE(g.at(r.left() + 2, swatchTop + 8), g.column(2));
            QCOMPARE(g.at(r.left() + 19, swatchTop + 8), g.column(19));
            QCOMPARE(g.at(r.left() + 10, swatchTop - 1), g.column(10));
            QCOMPARE(g.at(r.left() + 10, swatchTop + 16), g.column(10));
        } else {
            QCOMPARE(g.at(r.left() + 10, swatchTop + 8), g.column(10)); // no swatch
        }
        // Text starts 27 pixels in, give or take a glyph's side bearing.
        const int start = g.textStart(item - 1);
        QVERIFY2(start >= 27 && start <= 29, qPrintable(QString::number(start)));
    }

    void theHighlightedItem() {
        const Grab& g = m_lit;
        const QRect r = g.items[m_litItem - 1];
        const int swatchTop = r.top() + (r.height() - 16) / 2;
        const QRgb frame = qRgb(0, 0, 128) & 0xFFFFFF;
        // The frame along the item's four edges.
        QCOMPARE(g.at(r.left(), r.center().y()), frame);
        QCOMPARE(g.at(r.right(), r.center().y()), frame);
        QCOMPARE(g.at(r.center().x(), r.top()), frame);
        QCOMPARE(g.at(r.center().x(), r.bottom()), frame);
        QCOMPARE(g.at(r.left() + 10, r.top()), frame);
        // The highlight over the background and over the column.
        QCOMPARE(g.at(r.right() - 1, r.top() + 1), Lit(qRgb(249, 248, 247)));
        QCOMPARE(g.at(r.left() + 1, r.top() + 1), Lit(g.column(1)));
        QCOMPARE(g.at(r.left() + 20, r.bottom() - 1), Lit(g.column(20)));
        // The swatch raised a pixel up and left, with its two-pixel shadow.
        const QRgb swatch = kSwatches[m_litItem - 1];
        QCOMPARE(g.at(r.left() + 2, swatchTop - 1), swatch);
        QCOMPARE(g.at(r.left() + 17, swatchTop + 14), swatch);
        QCOMPARE(g.at(r.left() + 18, swatchTop + 6), qRgb(204, 190, 155) & 0xFFFFFF);
        QCOMPARE(g.at(r.left() + 19, swatchTop + 6), qRgb(214, 203, 175) & 0xFFFFFF);
        QCOMPARE(g.at(r.left() + 8, swatchTop + 15), qRgb(204, 190, 155) & 0xFFFFFF);
        QCOMPARE(g.at(r.left() + 8, swatchTop + 16), qRgb(214, 203, 175) & 0xFFFFFF);
        // The text keeps its place and its black. Over the highlight a
        // glyph's antialiased edge may read a pixel earlier, and a font
        // whose thin strokes antialias to no pure black (WenQuanYi Micro
        // Hei, which the Debian package builds with) is held to the same
        // item unlit: text in the highlight's text colour would be pale.
        const int start = g.textStart(m_litItem - 1);
        const int plainStart = m_plain.textStart(m_litItem - 1);
        QVERIFY2(std::abs(start - plainStart) <= 1,
                 qPrintable(QStringLiteral("lit %1, plain %2").arg(start).arg(plainStart)));
        const int darkest = g.darkestText(m_litItem - 1);
        const int plainDarkest = m_plain.darkestText(m_litItem - 1);
        QVERIFY2(darkest <= plainDarkest + 10,
                 qPrintable(QStringLiteral("the highlighted item's text is drawn in black: its "
                                           "darkest grey %1, unlit %2")
                                .arg(darkest)
                                .arg(plainDarkest)));
        QVERIFY2(plainDarkest < 80, qPrintable(QString::number(plainDarkest)));
        // The neighbours stay plain.
        const QRect next = g.items[m_litItem];
        QCOMPARE(g.at(next.right(), next.top()), qRgb(249, 248, 247) & 0xFFFFFF);
    }
};

QTEST_MAIN(TestColorMenuLook)
#include "test_color_menu_look.moc"
