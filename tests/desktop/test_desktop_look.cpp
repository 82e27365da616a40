// SPDX-License-Identifier: GPL-3.0-or-later
// The window as the user of a desktop meets it: run by desktop_on_x11.sh in
// a real X server whose desktop settings (fonts, text size, colour scheme)
// the script has written, with that desktop's Qt platform theme. Each text
// of the window is compared with a twin of its control drawn with room to
// spare: every dot of ink that the twin draws must be in the window, at the
// same place and in the same colour, so nothing is cut at a control's edge or
// covered by a neighbour; and each text must read at 4.5:1 or better
// against what is drawn behind it, as WCAG measures contrast.
// TAVREL_EXPECT_SCALE is the scale, device pixels per pixel of the design,
// at which this desktop must show the window.

#include "desktop_zoom.h"
#include "look_checks.h"
#include "main_window.h"
#include "radio_button.h"
#include "window_fixture.h"

#include <QGroupBox>
#include <QLabel>
#include <QScreen>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextEdit>
#include <QtTest>
#include <qpa/qplatformwindow.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// How far a dot may differ between the window and its twin: the two are
// drawn by the same code at the same place, so only rounding may differ.
constexpr int kSameColour = 24;
// A dot counts as ink when it stands out this much from the background.
constexpr int kInk = 60;
// The room above and below a twin whose text is centred: whole device
// pixels at every scale tried (1.25, 15/11, 1.5, 2), so that the twin's
// text falls on the same device pixels as the window's.
constexpr int kSpare = 44;

int Distance(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

double Linear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// WCAG 2.2's contrast ratio, written out here so that the test measures
// with its own rule.
double Contrast(QRgb a, QRgb b) {
    const auto luminance = [](QRgb c) {
        return 0.2126 * Linear(qRed(c)) + 0.7152 * Linear(qGreen(c)) + 0.0722 * Linear(qBlue(c));
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QString Rgb(QRgb c) {
    return QStringLiteral("(%1, %2, %3)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c));
}

QImage Pixels(QWidget* widget) {
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A region of an image in logical pixels, taken in device pixels.
QRect Device(const QImage& image, const QRect& logical) {
    const qreal ratio = image.devicePixelRatio();
    const QRect all = image.rect();
    return QRect(QPoint(qFloor(logical.left() * ratio), qFloor(logical.top() * ratio)),
                 QPoint(qCeil((logical.right() + 1) * ratio) - 1,
                        qCeil((logical.bottom() + 1) * ratio) - 1))
        .intersected(all);
}

// The colour that most dots of the region have.
QRgb Background(const QImage& image, const QRect& region) {
    std::map<QRgb, int> counts;
    for (int y = region.top(); y <= region.bottom(); ++y) {
        for (int x = region.left(); x <= region.right(); ++x) {
            ++counts[image.pixel(x, y)];
        }
    }
    return std::max_element(counts.begin(), counts.end(),
                            [](const auto& a, const auto& b) { return a.second < b.second; })
        ->first;
}

struct Reading {
    int ink = 0;       // the twin's dots of ink
    int outside = 0;   // of them, beyond the control's place: cut off
    int different = 0; // of them, drawn otherwise in the window: covered
    QPoint firstCut{-1, -1};
    QPoint firstDifferent{-1, -1};
    QRgb background = 0;
    QRgb strongest = 0; // the ink that stands out most from the background
    double contrast = 0;
};

// Compares the twin's ink within `textRegion` (logical pixels of the twin)
// with the window's control, which sits at `offset` in the twin.
Reading Compare(const QImage& window, const QImage& twin, QPoint offset, QRect textRegion) {
    Reading r;
    const QRect text = Device(twin, textRegion);
    r.background = Background(twin, text);
    const qreal ratio = twin.devicePixelRatio();
    const QPoint shift(qRound(offset.x() * ratio), qRound(offset.y() * ratio));
    for (int y = text.top(); y <= text.bottom(); ++y) {
        for (int x = text.left(); x <= text.right(); ++x) {
            const QRgb dot = twin.pixel(x, y);
            if (Distance(dot, r.background) < kInk) {
                continue;
            }
            ++r.ink;
            const double contrast = Contrast(dot, r.background);
            if (contrast > r.contrast) {
                r.contrast = contrast;
                r.strongest = dot;
            }
            const QPoint there = QPoint(x, y) - shift;
            if (!window.rect().contains(there)) {
                if (r.outside++ == 0) {
                    r.firstCut = there;
                }
            } else if (Distance(window.pixel(there), dot) > kSameColour) {
                if (r.different++ == 0) {
                    r.firstDifferent = there;
                }
            }
        }
    }
    return r;
}

void CopyLook(const QWidget* from, QWidget* to) {
    to->setStyle(from->style());
    to->setFont(from->font());
    to->setPalette(from->palette());
    to->setBackgroundRole(from->backgroundRole());
    to->setForegroundRole(from->foregroundRole());
    to->setAutoFillBackground(from->autoFillBackground());
    to->setAttribute(Qt::WA_DontShowOnScreen);
}

} // namespace

class TestDesktopLook : public fixture::WindowTest {
    Q_OBJECT

private slots:
    void initTestCase() {
        tavrel::ZoomWithDesktopText();
        m_window = fixture::OpenWindow();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        // The first result, so that the result box has a text to measure.
        QVERIFY(fixture::ChooseColor(band(1), 2));
        QTRY_COMPARE_WITH_TIMEOUT(result()->toPlainText(), QStringLiteral("223Ω±0.5%"), 10000);
    }

    void cleanupTestCase() {
        // For a person to look at: the window as this desktop showed it.
        const QString shots = qEnvironmentVariable("TAVREL_SHOT_DIR");
        if (!shots.isEmpty() && m_window != nullptr) {
            m_window->grab().save(shots + QLatin1Char('/') +
                                  qEnvironmentVariable("TAVREL_CASE", QStringLiteral("window")) +
                                  QStringLiteral(".png"));
        }
        fixture::CloseWindow(m_window);
    }

    void desktopFontIsInUse() {
        // The theme really took part: the window's face is the desktop's.
        const QByteArray family = qgetenv("TAVREL_EXPECT_FAMILY");
        if (family.isEmpty()) {
            QSKIP("no desktop font set: Qt's own default");
        }
        QCOMPARE(QApplication::font().family(), QString::fromUtf8(family));
        QCOMPARE(m_window->font().family(), QString::fromUtf8(family));
    }

    void scaleFollowsDesktop() {
        bool ok = false;
        const double expected = qEnvironmentVariable("TAVREL_EXPECT_SCALE").toDouble(&ok);
        QVERIFY2(ok, "TAVREL_EXPECT_SCALE is not set");
        const double shown = m_window->devicePixelRatioF();
        QVERIFY2(std::abs(shown - expected) < 0.01,
                 qPrintable(QStringLiteral("the window is shown at %1 device pixels per pixel, "
                                           "expected %2 (desktop font %3)")
                                .arg(shown)
                                .arg(expected)
                                .arg(QApplication::font().toString())));
    }

    void placesAsDesigned() {
        // In the window's own units the design holds at every scale.
        QCOMPARE(m_window->findChild<QLabel*>("标签3")->geometry(), QRect(40, 188, 120, 24));
        QCOMPARE(radio(1)->geometry(), QRect(96, 41, 48, 24));
        QCOMPARE(credits()->geometry(), QRect(100, 312, 220, 42));
    }

    void outerSizeAtTheScale() {
        // Frame and caption included, the window covers 407 x 387 pixels of
        // the design at its scale, within one device pixel: 407 x 387 at 1,
        // 610.5 x 580.5 at 1.5, 814 x 774 at 2, 832.5 x 791.6 at 2.0455. The
        // X server's pixels: the client's size and the frame that the window
        // manager reports, neither rounded to the window's units.
        const double scale = qEnvironmentVariable("TAVREL_EXPECT_SCALE").toDouble();
        const QSizeF wanted(407 * scale, 387 * scale);
        const QPlatformWindow* native = m_window->windowHandle()->handle();
        QVERIFY(native != nullptr);
        const auto outer = [native] {
            return native->geometry().size().grownBy(native->frameMargins());
        };
        const auto fits = [&] {
            const QSize seen = outer();
            return std::abs(seen.width() - wanted.width()) <= 1.0 &&
                   std::abs(seen.height() - wanted.height()) <= 1.0;
        };
        QElapsedTimer waited;
        waited.start();
        while (!fits() && waited.elapsed() < 10000) {
            QTest::qWait(20);
        }
        const QSize seen = outer();
        const QMargins frame = native->frameMargins();
        QVERIFY2(fits(), qPrintable(QStringLiteral("outer size %1 x %2 device pixels (frame %3, "
                                                   "%4, %5, %6), wanted %7 x %8 within one")
                                        .arg(seen.width())
                                        .arg(seen.height())
                                        .arg(frame.left())
                                        .arg(frame.top())
                                        .arg(frame.right())
                                        .arg(frame.bottom())
                                        .arg(wanted.width())
                                        .arg(wanted.height())));
    }

    void textIsWholeAndReadable_data() {
        QTest::addColumn<QString>("control");
        QTest::newRow("label 标签4") << QStringLiteral("标签4");
        QTest::newRow("label 标签2") << QStringLiteral("标签2");
        QTest::newRow("label 标签3") << QStringLiteral("标签3");
        QTest::newRow("radio 四环") << QStringLiteral("单选框1");
        QTest::newRow("radio 五环") << QStringLiteral("单选框2");
        QTest::newRow("group caption Tavrel") << QStringLiteral("分组框1");
        QTest::newRow("credits") << QStringLiteral("简单超文本框1");
        QTest::newRow("credits link") << QStringLiteral("link");
        QTest::newRow("result") << QStringLiteral("编辑框1");
    }

    void textIsWholeAndReadable() {
        QFETCH(QString, control);
        Reading r;
        QString what;
        if (control.startsWith(QStringLiteral("标签"))) {
            auto* label = m_window->findChild<QLabel*>(control);
            QVERIFY(label != nullptr);
            what = label->text();
            // Room to spare on every side but the left, where the text starts;
            // the twin centres the text as the label does.
            QLabel twin(label->text());
            CopyLook(label, &twin);
            twin.setTextFormat(label->textFormat());
            twin.setAlignment(label->alignment());
            const int spare = kSpare;
            twin.resize(label->width() + 200, label->height() + 2 * spare);
            r = Compare(Pixels(label), Pixels(&twin), QPoint(0, spare), twin.rect());
        } else if (control.startsWith(QStringLiteral("单选框"))) {
            auto* button = m_window->findChild<tavrel::RadioButton*>(control);
            QVERIFY(button != nullptr);
            what = button->text();
            tavrel::RadioButton twin;
            CopyLook(button, &twin);
            twin.setText(button->text());
            twin.setChecked(button->isChecked());
            const int spare = kSpare;
            twin.resize(button->width() + 200, button->height() + 2 * spare);
            QStyleOptionButton option;
            option.initFrom(&twin);
            option.text = twin.text();
            const QRect text =
                twin.style()->subElementRect(QStyle::SE_RadioButtonContents, &option, &twin);
            r = Compare(Pixels(button), Pixels(&twin), QPoint(0, spare), text);
        } else if (control == QStringLiteral("分组框1")) {
            auto* group = m_window->findChild<QGroupBox*>(control);
            QVERIFY(group != nullptr);
            what = group->title();
            // The same group box without its contents: its caption must show
            // whole in the window, at the top left, not covered by them.
            QGroupBox twin(group->title());
            CopyLook(group, &twin);
            twin.resize(group->size());
            QStyleOptionGroupBox option;
            option.initFrom(&twin);
            option.text = twin.title();
            option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
            option.textAlignment = twin.alignment();
            option.lineWidth = 1;
            const QRect caption = twin.style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                               QStyle::SC_GroupBoxLabel, &twin);
            r = Compare(Pixels(group), Pixels(&twin), QPoint(), caption);
            // At the top left: the caption starts within its first sixth.
            QVERIFY2(caption.left() < group->width() / 6,
                     qPrintable(QStringLiteral("the caption starts %1 pixels in, in a group box "
                                               "%2 wide: not at the top left")
                                    .arg(caption.left())
                                    .arg(group->width())));
        } else if (control == QStringLiteral("简单超文本框1") ||
                   control == QStringLiteral("link")) {
            QTextBrowser* panel = credits();
            QTRY_VERIFY_WITH_TIMEOUT(!panel->toPlainText().isEmpty(), 10000);
            what = panel->toPlainText();
            QTextBrowser twin;
            CopyLook(panel, &twin);
            twin.setFrameShape(panel->frameShape());
            twin.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            twin.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            twin.setHtml(panel->toHtml());
            // The text's distance from the panel's edges is the document's,
            // which its HTML does not carry.
            twin.document()->setDocumentMargin(panel->document()->documentMargin());
            twin.resize(panel->width() + 200, panel->height() + 100);
            // Drawn first: the twin lays its text out as it draws.
            const QImage twinPixels = Pixels(&twin);
            QRect text = twin.viewport()->geometry();
            if (control == QStringLiteral("link")) {
                text = LinkRect(&twin);
                QVERIFY2(text.isValid(), "the credits have no link");
                what = QStringLiteral("link in the credits");
            }
            r = Compare(Pixels(panel), twinPixels, QPoint(), text);
        } else {
            QTextEdit* box = result();
            what = box->toPlainText();
            QTextEdit twin;
            CopyLook(box, &twin);
            twin.setFrameShape(box->frameShape());
            twin.setFrameShadow(box->frameShadow());
            twin.setLineWidth(box->lineWidth());
            twin.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            twin.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            twin.setPlainText(box->toPlainText());
            twin.resize(box->width() + 200, box->height() + 100);
            // Drawn first, which lays the twin out. A pixel in from the
            // viewport's edges: at a scale of 1.5 the frame's line ends
            // half-way into the viewport's first device pixels, and the
            // twin's frame, 200 pixels longer, is no text.
            const QImage twinPixels = Pixels(&twin);
            r = Compare(Pixels(box), twinPixels, QPoint(),
                        twin.viewport()->geometry().adjusted(1, 1, -1, -1));
        }
        const QString seen =
            QStringLiteral("\"%1\": %2 dots of ink, %3 cut off (first at %4,%5), %6 drawn "
                           "otherwise in the window (first at %7,%8); text %9 on %10, %11:1")
                .arg(what)
                .arg(r.ink)
                .arg(r.outside)
                .arg(r.firstCut.x())
                .arg(r.firstCut.y())
                .arg(r.different)
                .arg(r.firstDifferent.x())
                .arg(r.firstDifferent.y())
                .arg(Rgb(r.strongest), Rgb(r.background))
                .arg(r.contrast, 0, 'f', 2);
        qInfo("%s", qPrintable(seen));
        QVERIFY2(r.ink > 20, qPrintable(QStringLiteral("no text drawn: ") + seen));
        QVERIFY2(r.outside == 0, qPrintable(QStringLiteral("cut at the edge: ") + seen));
        QVERIFY2(r.different <= r.ink / 100,
                 qPrintable(QStringLiteral("covered or clipped: ") + seen));
        QVERIFY2(r.contrast >= 4.5, qPrintable(QStringLiteral("too faint: ") + seen));
    }

    // Where each text starts as the user sees it: the left edge of its ink
    // in the window, in the window's pixels, found in a grab of the whole
    // window. The twins above are drawn in the window's own style, so they
    // would move with a caption that the style put elsewhere.
    void textStartsWhereTheWindowPutsIt_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("left"); // where the ink starts, in the window
        QTest::addColumn<QRect>("line"); // the text's line, in the window
        // The group box's caption stands 8 pixels in from the box's left edge
        // (28), on its top edge (16), its line read from just inside the
        // frame's left side; the labels' texts start at the labels' left
        // edges (28 + 40), their lines the labels' rectangles.
        QTest::newRow("group caption Tavrel") << QStringLiteral("分组框1") << 36
                                              << QRect(31, 16, 85, 14);
        QTest::newRow("label 标签4") << QStringLiteral("标签4") << 68 << QRect(56, 31, 140, 24);
        QTest::newRow("label 标签2") << QStringLiteral("标签2") << 68 << QRect(56, 84, 140, 24);
        QTest::newRow("label 标签3") << QStringLiteral("标签3") << 68 << QRect(56, 204, 140, 24);
    }
    void textStartsWhereTheWindowPutsIt() {
        QFETCH(QString, control);
        QFETCH(int, left);
        QFETCH(QRect, line);
        auto* widget = m_window->findChild<QWidget*>(control);
        QVERIFY(widget != nullptr);
        const QImage window = Pixels(m_window.get());
        const qreal ratio = window.devicePixelRatio();
        // Text is what stands out from the face colour at least half as much
        // as the text colour does: not the faint lines of a frame.
        const QRgb face = widget->palette().color(QPalette::Window).rgb();
        const QRgb text = widget->palette().color(QPalette::WindowText).rgb();
        const int strong = std::max(kInk, Distance(text, face) / 2);
        const QRect region = Device(window, line);
        // The group box's top edge runs through its caption's line: its rows
        // are the ones off the face colour near the box's right end (window
        // x 362), where no text stands; they are not read.
        const int edgeColumn = qFloor(362.5 * ratio);
        int first = -1;
        for (int x = region.left(); x <= region.right() && first < 0; ++x) {
            for (int y = region.top(); y <= region.bottom(); ++y) {
                if (Distance(window.pixel(edgeColumn, y), face) >= 8) {
                    continue;
                }
                if (Distance(window.pixel(x, y), face) >= strong) {
                    first = x;
                    break;
                }
            }
        }
        QVERIFY2(first >= 0, qPrintable(QStringLiteral("no text in %1 between %2,%3 and %4,%5")
                                            .arg(control)
                                            .arg(line.left())
                                            .arg(line.top())
                                            .arg(line.right())
                                            .arg(line.bottom())));
        // A glyph may stand a little in from its place, and at a zoom its
        // first device pixel starts up to one pixel before the place.
        const double seen = first / ratio;
        qInfo("%s starts at %.2f", qPrintable(control), seen);
        QVERIFY2(seen >= left - 1 && seen < left + 3,
                 qPrintable(QStringLiteral("the text of %1 starts at %2 in the window (device "
                                           "pixel %3 at %4x), not at %5")
                                .arg(control)
                                .arg(seen, 0, 'f', 2)
                                .arg(first)
                                .arg(ratio)
                                .arg(left)));
    }

    void creditsStandOnTheButtonFace() {
        // The credits' panel shows the theme's face colour for buttons, as
        // the window beside it does, not the view's colour of a text box.
        const QRgb face = QApplication::palette().color(QPalette::Button).rgb() & 0xFFFFFF;
        QTextBrowser* panel = credits();
        const QImage pixels = Pixels(panel);
        const QRgb background = Background(pixels, pixels.rect()) & 0xFFFFFF;
        QVERIFY2(background == face,
                 qPrintable(QStringLiteral("the credits stand on %1, the face colour is %2")
                                .arg(Rgb(background), Rgb(face))));
    }

    void groupBoxIsTheFaceWithItsEdgeThroughTheCaption() {
        // The group box's inside and the labels' backgrounds are the theme's
        // face colour for buttons, as the window around them; its top edge
        // runs whole through the middle of the caption, above the labels.
        const QRgb face = QApplication::palette().color(QPalette::Button).rgb() & 0xFFFFFF;
        const QRgb text =
            m_window->findChild<QGroupBox*>("分组框1")->palette().color(QPalette::WindowText).rgb();
        const QImage client = looks::Client(m_window.get());
        const QString inside = looks::InsideIsTheFace(client, face);
        QVERIFY2(inside.isEmpty(), qPrintable(inside));
        const QString edge = looks::TopEdgeIsWhole(client, face, text);
        QVERIFY2(edge.isEmpty(), qPrintable(edge));
    }

    void creditsEndAboveWhatATallCaptionLeaves() {
        // A caption bar up to 41 pixels high leaves the client area rows 0
        // to 345 of the window's 387, in this desktop's face and at its zoom:
        // the credits' ink ends above the last of them.
        QTRY_VERIFY_WITH_TIMEOUT(!credits()->toPlainText().isEmpty(), 10000);
        const QRgb face = QApplication::palette().color(QPalette::Button).rgb() & 0xFFFFFF;
        const QString ink = looks::CreditsEndBy(looks::Client(m_window.get()), face, 344);
        QVERIFY2(ink.isEmpty(), qPrintable(ink));
    }

    void popupTextIsTheDesktopsMenuFont() {
        // On the screen the pop-up's text is the desktop's menu font: its
        // points at Xft.dpi, times the display scale, in device pixels.
        const double points = qEnvironmentVariable("TAVREL_DESKTOP_POINTS").toDouble();
        if (points <= 0) {
            QSKIP("no desktop font set: Qt's own default");
        }
        const double wanted = points * qEnvironmentVariable("TAVREL_DESKTOP_DPI").toDouble() / 72 *
                              qEnvironmentVariable("TAVREL_DISPLAY_SCALE").toDouble();
        double shown = 0;
        QVERIFY(fixture::PressBand(band(2), [&shown](QMenu* popup) {
            const QFont font = popup->font();
            const double logical =
                font.pointSizeF() > 0 ? font.pointSizeF() * 96 / 72 : font.pixelSize();
            shown = logical * popup->devicePixelRatioF();
            popup->close();
        }));
        QVERIFY2(std::abs(shown - wanted) < 0.5,
                 qPrintable(QStringLiteral("the pop-up's text is %1 device pixels high, the "
                                           "desktop's menu font %2")
                                .arg(shown)
                                .arg(wanted)));
    }

    void radioTextWrapsWhenItDoesNotFit() {
        // A radio button too narrow for its text on one line shows it on two,
        // each line whole: two bands of ink, one above the other.
        tavrel::RadioButton narrow(QStringLiteral("四环"));
        CopyLook(radio(1), &narrow);
        narrow.resize(radio(1)->width() - 12, 60);
        QStyleOptionButton option;
        option.initFrom(&narrow);
        const QRect text =
            narrow.style()->subElementRect(QStyle::SE_RadioButtonContents, &option, &narrow);
        const QImage pixels = Pixels(&narrow);
        const QRect region = Device(pixels, text);
        const QRgb background = Background(pixels, region);
        QList<int> inkRows;
        for (int y = region.top(); y <= region.bottom(); ++y) {
            bool ink = false;
            for (int x = region.left(); x <= region.right() && !ink; ++x) {
                ink = Distance(pixels.pixel(x, y), background) >= kInk;
            }
            if (ink) {
                inkRows << y;
            }
        }
        int bands = inkRows.isEmpty() ? 0 : 1;
        for (int i = 1; i < inkRows.size(); ++i) {
            bands += inkRows[i] > inkRows[i - 1] + 1 ? 1 : 0;
        }
        QVERIFY2(bands >= 2, qPrintable(QStringLiteral("\"四环\" in %1 pixels beside the circle: "
                                                       "%2 band(s) of ink, rows %3")
                                            .arg(text.width())
                                            .arg(bands)
                                            .arg(inkRows.size())));
    }

private:
    // The link's place in the credits' viewport: from the first to the last
    // character of the anchor, on its line.
    static QRect LinkRect(QTextBrowser* browser) {
        for (QTextBlock block = browser->document()->begin(); block.isValid();
             block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                if (!fragment.charFormat().isAnchor()) {
                    continue;
                }
                QTextCursor cursor(browser->document());
                cursor.setPosition(fragment.position());
                const QRect start = browser->cursorRect(cursor);
                cursor.setPosition(fragment.position() + fragment.length());
                const QRect end = browser->cursorRect(cursor);
                return QRect(start.topLeft(), QPoint(end.left(), end.bottom()))
                    .translated(browser->viewport()->pos());
            }
        }
        return {};
    }
};

QTEST_MAIN(TestDesktopLook)
#include "test_desktop_look.moc"
