// SPDX-License-Identifier: GPL-3.0-or-later
// The window's icon as the window system is handed it: for each size that a
// caption bar or a taskbar asks for, the image is the drawing made for that
// size, pixel for pixel the packaged PNG of packaging/icons; a size between
// two drawings gets the next larger drawing reduced, never the largest one.

#include "window_fixture.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <QWindow>

namespace {

// Both images with their colours weighted by their opacity, as a pixmap
// holds them: a fully transparent pixel is then transparent whatever colour
// the file gives it.
QImage AsShown(const QImage& image) {
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Where the offered image first differs from the drawing, or empty when
// they are the same: "size 16x16, not 24x24", or "pixel (3, 7) #ff0000ff,
// drawn #ff800000" in premultiplied ARGB.
QString FirstDifference(const QImage& offered, const QImage& drawing) {
    if (offered.size() != drawing.size()) {
        return QStringLiteral("size %1x%2, not %3x%4")
            .arg(offered.width())
            .arg(offered.height())
            .arg(drawing.width())
            .arg(drawing.height());
    }
    const QImage a = AsShown(offered);
    const QImage b = AsShown(drawing);
    for (int y = 0; y < a.height(); ++y) {
        const auto* lineA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* lineB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if (lineA[x] != lineB[x]) {
                return QStringLiteral("pixel (%1, %2) #%3, drawn #%4")
                    .arg(x)
                    .arg(y)
                    .arg(lineA[x], 8, 16, QLatin1Char('0'))
                    .arg(lineB[x], 8, 16, QLatin1Char('0'));
            }
        }
    }
    return {};
}

} // namespace

class TestWindowIcon : public fixture::WindowTest {
    Q_OBJECT

private slots:
    void init() {
        m_window = fixture::OpenWindow();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void cleanup() { fixture::CloseWindow(m_window); }

    void eachSizeIsItsDrawing_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("drawing");
        QTest::newRow("16 pixels: the 16-pixel drawing") << 16 << "tavrel-16.png";
        QTest::newRow("24 pixels: the 24-pixel drawing") << 24 << "tavrel-24.png";
        QTest::newRow("32 pixels: the 32-pixel drawing") << 32 << "tavrel-32.png";
        QTest::newRow("48 pixels: the 48-pixel drawing") << 48 << "tavrel-48.png";
        QTest::newRow("256 pixels: the 256-pixel drawing") << 256 << "tavrel-256.png";
        // A 16-pixel caption icon at 125 %: the 24-pixel drawing, reduced
        // to 20 pixels with smoothing.
        QTest::newRow("20 pixels: the 24-pixel drawing reduced") << 20 << "tavrel-24.png";
    }
    void eachSizeIsItsDrawing() {
        QFETCH(int, size);
        QFETCH(QString, drawing);
        const QString file = QStringLiteral(TAVREL_ICON_DIR "/") + drawing;
        QImage drawn(file);
        QVERIFY2(!drawn.isNull(), qPrintable(file + QStringLiteral(" cannot be read")));
        drawn = drawn.convertToFormat(QImage::Format_ARGB32);
        if (drawn.width() != size) {
            drawn = drawn.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        }
        // The icon the window hands to the window system.
        const QIcon icon = m_window->windowHandle()->icon();
        QVERIFY2(!icon.isNull(), "the window has an icon once it is on the screen");
        const QImage offered = icon.pixmap(QSize(size, size)).toImage();
        const QString difference = FirstDifference(offered, drawn);
        QVERIFY2(
            difference.isEmpty(),
            qPrintable(
                QStringLiteral("%1 pixels against %2: %3").arg(size).arg(drawing, difference)));
    }
};

QTEST_MAIN(TestWindowIcon)
#include "test_window_icon.moc"
