// SPDX-License-Identifier: GPL-3.0-or-later
// How the window meets the desktop's text size and colours: the zoom for a
// desktop font, the fonts that the window and its pop-up take, and text
// colours made readable on their background.

#include "desktop_text.h"
#include "readable_colors.h"

#include <QPalette>
#include <QtTest>

#include <cmath>

namespace {

QFont Points(const char* family, double points) {
    QFont font(QString::fromLatin1(family));
    font.setPointSizeF(points);
    return font;
}

QFont Pixels(const char* family, int pixels) {
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixels);
    return font;
}

// WCAG's ratio, worked out by hand for the colours below.
double Ratio(const QColor& a, const QColor& b) {
    const auto linear = [](int c) {
        const double v = c / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    const auto luminance = [&](const QColor& c) {
        return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

class TestDesktopText : public QObject {
    Q_OBJECT

private slots:
    void zoomForDesktopFont_data() {
        QTest::addColumn<QFont>("desktop");
        QTest::addColumn<double>("zoom");
        QTest::newRow("Qt's default, 9 pt") << Points("Sans Serif", 9) << 1.0;
        QTest::newRow("Plasma and Xfce, 10 pt") << Points("Noto Sans", 10) << 1.0;
        QTest::newRow("GNOME, 11 pt") << Points("Cantarell", 11) << 1.0;
        QTest::newRow("a small 7 pt font") << Points("Sans", 7) << 1.0;
        QTest::newRow("12 pt") << Points("Noto Sans", 12) << 12.0 / 11;
        QTest::newRow("15 pt") << Points("Noto Sans", 15) << 15.0 / 11;
        QTest::newRow("22 pt, twice the size") << Points("Cantarell", 22) << 2.0;
        QTest::newRow("30 pt, no more than twice") << Points("Cantarell", 30) << 2.0;
        QTest::newRow("20 px, 15 pt") << Pixels("Noto Sans", 20) << 15.0 / 11;
        QTest::newRow("14 px, under 11 pt") << Pixels("Noto Sans", 14) << 1.0;
    }

    void zoomForDesktopFont() {
        QFETCH(QFont, desktop);
        QFETCH(double, zoom);
        QVERIFY2(
            std::abs(tavrel::TextZoom(desktop) - zoom) < 1e-9,
            qPrintable(
                QStringLiteral("zoom %1, expected %2").arg(tavrel::TextZoom(desktop)).arg(zoom)));
    }

    void zoomGrowsWithoutJumps() {
        // Point by tenth of a point from 8 to 24: never smaller than the
        // step before, never more than a tenth of a point's share larger.
        double before = tavrel::TextZoom(Points("Sans", 8));
        for (int tenths = 81; tenths <= 240; ++tenths) {
            const double zoom = tavrel::TextZoom(Points("Sans", tenths / 10.0));
            QVERIFY2(zoom >= before && zoom - before <= 0.1 / 11 + 1e-9,
                     qPrintable(QStringLiteral("%1 pt: zoom %2 after %3")
                                    .arg(tenths / 10.0)
                                    .arg(zoom)
                                    .arg(before)));
            before = zoom;
        }
    }

    void windowFontIsDesktopFaceAtTwelvePixels_data() {
        QTest::addColumn<QFont>("desktop");
        QTest::newRow("Cantarell 11") << Points("Cantarell", 11);
        QTest::newRow("Noto Sans 15 bold") << [] {
            QFont f = Points("Noto Sans", 15);
            f.setBold(true);
            return f;
        }();
        QTest::newRow("DejaVu Sans 18 px") << Pixels("DejaVu Sans", 18);
    }

    void windowFontIsDesktopFaceAtTwelvePixels() {
        QFETCH(QFont, desktop);
        const QFont font = tavrel::WindowFont(desktop);
        QCOMPARE(font.family(), desktop.family());
        QCOMPARE(font.pixelSize(), 12);
        QCOMPARE(font.weight(), desktop.weight());
    }

    void menuFontOnScreenIsTheDesktops() {
        // The window is zoomed by 15/11 for a 15-point desktop; its menu
        // font, zoomed with it, shows at the desktop's 15 points.
        const QFont menu = tavrel::MenuFont(Points("Noto Sans", 15), 15.0 / 11);
        QCOMPARE(menu.family(), QStringLiteral("Noto Sans"));
        QVERIFY(std::abs(menu.pointSizeF() - 11.0) < 0.01);
        // At the default size nothing changes.
        QCOMPARE(tavrel::MenuFont(Points("Cantarell", 11), 1.0).pointSizeF(), 11.0);
        // A menu font in pixels: 30 px zoomed by 1.5 is 20 px.
        QCOMPARE(tavrel::MenuFont(Pixels("Noto Sans", 30), 1.5).pixelSize(), 20);
    }

    void readableText_data() {
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<bool>("keptAsItIs");
        // Breeze Dark's link on its button face reads at about 4.0:1.
        QTest::newRow("Breeze Dark link on Plasma 5's button face")
            << QColor(29, 153, 243) << QColor(49, 54, 59) << false;
        QTest::newRow("Breeze Dark link on the window")
            << QColor(29, 153, 243) << QColor(32, 35, 38) << true;
        QTest::newRow("pale grey text on white")
            << QColor(170, 170, 170) << QColor(255, 255, 255) << false;
        QTest::newRow("magenta visited link on light grey")
            << QColor(255, 0, 255) << QColor(239, 239, 239) << false;
        QTest::newRow("black on the light face")
            << QColor(0, 0, 0) << QColor(239, 239, 239) << true;
        QTest::newRow("white on black") << QColor(255, 255, 255) << QColor(0, 0, 0) << true;
        QTest::newRow("mid grey on mid grey")
            << QColor(128, 128, 128) << QColor(119, 119, 119) << false;
    }

    void readableText() {
        QFETCH(QColor, text);
        QFETCH(QColor, background);
        QFETCH(bool, keptAsItIs);
        const QColor readable = tavrel::ReadableOn(text, background);
        QVERIFY2(Ratio(readable, background) >= 4.5,
                 qPrintable(QStringLiteral("%1 on %2: %3:1")
                                .arg(readable.name(), background.name())
                                .arg(Ratio(readable, background))));
        if (keptAsItIs) {
            QCOMPARE(readable, text);
        } else {
            // Just far enough: a step back towards the theme's colour would
            // not read.
            QVERIFY2(Ratio(readable, background) < 5.0,
                     qPrintable(QStringLiteral("%1 is further than needed: %2:1")
                                    .arg(readable.name())
                                    .arg(Ratio(readable, background))));
        }
    }

    void paletteTextsReadable() {
        // A dark theme whose link is too faint on the button face that the
        // credits stand on; its other texts already read well.
        QPalette palette;
        palette.setColor(QPalette::Window, QColor(49, 54, 59));
        palette.setColor(QPalette::WindowText, QColor(239, 240, 241));
        palette.setColor(QPalette::Base, QColor(49, 54, 59));
        palette.setColor(QPalette::Text, QColor(239, 240, 241));
        palette.setColor(QPalette::Link, QColor(29, 153, 243));
        tavrel::MakeTextsReadable(palette);
        QCOMPARE(palette.color(QPalette::Active, QPalette::WindowText), QColor(239, 240, 241));
        QVERIFY(Ratio(palette.color(QPalette::Active, QPalette::Link), QColor(49, 54, 59)) >= 4.5);
        QVERIFY(Ratio(palette.color(QPalette::Inactive, QPalette::Link), QColor(49, 54, 59)) >=
                4.5);
        // Still a blue.
        const QColor link = palette.color(QPalette::Active, QPalette::Link);
        QVERIFY2(link.blue() > link.red() && link.blue() > link.green(), qPrintable(link.name()));
    }
};

QTEST_MAIN(TestDesktopText)
#include "test_desktop_text.moc"
