// SPDX-License-Identifier: GPL-3.0-or-later
#include "band_color_table.h"
#include "lead_wire.h"
#include "main_window.h"
#include "resistor_body.h"
#include "window_fixture.h"
#include "wire_main_window.h"

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QDesktopServices>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>
#include <QTextEdit>

#include <memory>

using tavrel::BandBox;
using tavrel::BandColor;
using tavrel::MainWindow;

namespace {

// Item positions in the colour pop-up, counted from 1 in the order the menu lists them (棕色 first,
// 无色* last). Tests subtract 1 to index the pop-up's actions, so Gold is action 10 and NoColor
// action 12 of the thirteen.
enum Position {
    Brown = 1,
    Red,
    Orange,
    Yellow,
    Green,
    Blue,
    Violet,
    Grey,
    White,
    Black,
    Gold,
    Silver,
    NoColor
};

} // namespace

// Runs each private slot against a freshly opened window from init, which cleanup closes
// afterwards, so no test or data row sees another's choices. Bands, radio buttons, the result box
// and the credits are reached through the fixture's accessors.
class TestMainWindow : public fixture::WindowTest {
    Q_OBJECT

private:
    // The result box's plain text, which every evaluation overwrites.
    QString resultText() const { return result()->toPlainText(); }
    // The x of bands 1 to 5 in order. Band 3 is included even while hidden, and it keeps its x of
    // 115 in both layouts.
    QList<int> lefts() const {
        QList<int> out;
        for (int n = 1; n <= 5; ++n) {
            out << band(n)->x();
        }
        return out;
    }
    // Each band's colour, the hidden band included, so a test can tell that switching layouts
    // leaves colours alone.
    QList<BandColor> colors() const {
        QList<BandColor> out;
        for (int n = 1; n <= 5; ++n) {
            out << band(n)->bandColor();
        }
        return out;
    }

private slots:
    // Qt Test calls this before every test function and every data row. Waiting for exposure lets
    // grabs, focus and pop-ups work on a mapped window.
    void init() {
        m_window = fixture::OpenWindow();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void cleanup() { fixture::CloseWindow(m_window); }

    void followsATheme_data() {
        // The colours a desktop switches to while the window is open: a
        // dark theme whose button face stands apart from its window colour,
        // and a light one. Written out: face, its text, the view's base.
        QTest::addColumn<QColor>("face");
        QTest::addColumn<QColor>("faceText");
        QTest::addColumn<QColor>("base");
        QTest::newRow("dark") << QColor(41, 44, 48) << QColor(252, 252, 252) << QColor(20, 22, 24);
        QTest::newRow("light") << QColor(246, 245, 244) << QColor(46, 52, 54)
                               << QColor(255, 255, 255);
    }
    void followsATheme() {
        // The application palette changes while the window is open, as a
        // platform theme sets it when the desktop's theme is switched.
        QFETCH(QColor, face);
        QFETCH(QColor, faceText);
        QFETCH(QColor, base);
        // The old palette is restored before any comparison runs, because a failing QCOMPARE
        // returns at once and would otherwise leave the theme applied for later tests.
        const QPalette before = QApplication::palette();
        QPalette theme = before;
        // Window gets a different colour from face, so the pixel checks below pass only if the
        // window and panel paint with the Button colour.
        theme.setColor(QPalette::Window, face.darker(110));
        theme.setColor(QPalette::WindowText, faceText);
        theme.setColor(QPalette::Button, face);
        theme.setColor(QPalette::ButtonText, faceText);
        theme.setColor(QPalette::Base, base);
        theme.setColor(QPalette::Text, faceText);
        QApplication::setPalette(theme);
        // Delivers the palette-change events to the widgets before they are grabbed.
        QCoreApplication::processEvents();
        QTextBrowser* panel = credits();
        // Grabs are converted to RGB32 so that pixel() yields opaque colours that compare equal to
        // the row's QColor.
        const QImage window = m_window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage panelPixels = panel->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QApplication::setPalette(before);
        // The window's corner, beside the group box, and the credits' panel
        // both show the new face colour.
        const auto seen = [](const QImage& image, QPoint logical) {
            const qreal r = image.devicePixelRatio();
            return QColor(image.pixel(
                QPoint(qFloor((logical.x() + 0.5) * r), qFloor((logical.y() + 0.5) * r))));
        };
        QCOMPARE(seen(window, QPoint(5, 5)), face);
        QCOMPARE(seen(panelPixels, QPoint(panel->width() - 3, panel->height() - 3)), face);
    }

    // Initial state: bands 40 apart from x = 35, digits brown, red and orange, a black multiplier
    // and a green tolerance. No band is selected and the current colour is 0 until the first
    // choice.
    void startsAsDefined() {
        QCOMPARE(lefts(), (QList<int>{35, 75, 115, 155, 195}));
        QCOMPARE(colors(), (QList<BandColor>{0x000080, 0x0000FF, 0x0080FF, 0x000000, 0x00FF00}));
        QVERIFY(band(3)->isVisible());
        QVERIFY(radio(2)->isChecked());
        QVERIFY(!radio(1)->isChecked());
        QVERIFY2(resultText().isEmpty(), "nothing is evaluated before the first action");
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Tavrelv1.2"));
        // The window icon offers five image sizes.
        QCOMPARE(m_window->windowIcon().availableSizes().size(), 5);
        QVERIFY(m_window->selectedBand() == nullptr);
        QCOMPARE(m_window->currentColor(), 0);
        // The menu skin carries the menu's look and is never shown.
        QWidget* skin = m_window->findChild<QWidget*>("超级菜单1");
        QVERIFY(skin != nullptr);
        QVERIFY(!skin->isVisible());
        QCOMPARE(m_window->colorMenu()->title(), QStringLiteral("qqq"));
        // One action for each Position value.
        QCOMPARE(m_window->colorMenu()->actions().size(), 13);
    }

    // name is the object name, place the geometry in parent coordinates, and text the label text,
    // button text or group box title. Rows for controls of other kinds carry an empty, unchecked
    // text.
    void controlsStandWhereDefined_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QString>("text");
        QTest::newRow("group box") << "分组框1" << QRect(28, 16, 344, 288) << "Tavrel";
        QTest::newRow("type label") << "标签4" << QRect(40, 15, 120, 24) << "点击选择电阻类型：";
        QTest::newRow("four bands") << "单选框1" << QRect(96, 41, 48, 24) << "四环";
        QTest::newRow("five bands") << "单选框2" << QRect(186, 41, 56, 24) << "五环";
        QTest::newRow("colour label") << "标签2" << QRect(40, 68, 120, 24) << "点击选择电阻颜色：";
        QTest::newRow("body") << "外形框1" << QRect(39, 99, 256, 72) << "";
        QTest::newRow("wire") << "标签1" << QRect(21, 131, 294, 6) << "";
        QTest::newRow("value label")
            << "标签3" << QRect(40, 188, 120, 24) << "当前颜色的电阻值为：";
        QTest::newRow("result box") << "编辑框1" << QRect(38, 219, 256, 48) << "";
        QTest::newRow("menu skin") << "超级菜单1" << QRect(304, 33, 26, 26) << "";
        QTest::newRow("credits") << "简单超文本框1" << QRect(100, 312, 220, 42) << "";
    }
    void controlsStandWhereDefined() {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        QFETCH(QString, text);
        auto* control = m_window->findChild<QWidget*>(name);
        QVERIFY2(control != nullptr, qPrintable(name));
        QCOMPARE(control->geometry(), place);
        // The casts decide which text accessor applies. The body, wire label, result box, skin and
        // credits only have their geometry checked.
        if (auto* label = qobject_cast<QLabel*>(control)) {
            QCOMPARE(label->text(), text);
        } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            QCOMPARE(button->text(), text);
        } else if (auto* box = qobject_cast<QGroupBox*>(control)) {
            QCOMPARE(box->title(), text);
        }
    }

    void tabVisitsTheTabStops() {
        // The checked radio button stands for its group; bands and labels
        // take no focus.
        m_window->activateWindow();
        // Starts from the checked radio button. The unchecked one never appears in the expected
        // sequence.
        radio(2)->setFocus();
        QTRY_VERIFY(radio(2)->hasFocus());
        // The credits hold the focus for one more Tab: it moves to their link,
        // which Enter then follows.
        const QStringList expected = {"编辑框1", "简单超文本框1", "简单超文本框1", "单选框2",
                                      "编辑框1"};
        QStringList visited;
        for (int i = 0; i < expected.size(); ++i) {
            // Each Tab goes to whichever widget holds focus now, so the walk continues from where
            // the last key left it.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited, expected);
        QCOMPARE(resultText(), QString()); // Tab in the result box moves on, types nothing
        // Band 1's focus policy lacks Tab focus, so the walk never lands on a band.
        QVERIFY(!(band(1)->focusPolicy() & Qt::TabFocus));
    }

    // painted is the colour expected both on the band and as the window's current colour. With
    // digits 1, 2, 3, a black multiplier and a green tolerance the result reads 123Ω±0.5%. A red
    // multiplier turns that into 12300, and a gold one into 12.3.
    void choosingAColourPaintsAndEvaluates_data() {
        QTest::addColumn<int>("bandNumber");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("painted");
        QTest::addColumn<QString>("expected");
        QTest::newRow("brown on band 1, the colour it has")
            << 1 << int(Brown) << 0x000080 << "123Ω±0.5%";
        QTest::newRow("no colour on band 2")
            << 2 << int(NoColor) << int(tavrel::kNoColor) << "有效数字(第二环)错误";
        QTest::newRow("gold tolerance") << 5 << int(Gold) << 0x00D8D8 << "123Ω±5%";
        QTest::newRow("red multiplier") << 4 << int(Red) << 0x0000FF << "12300Ω±0.5%";
        QTest::newRow("gold multiplier") << 4 << int(Gold) << 0x00D8D8 << "12.3Ω±0.5%";
        QTest::newRow("gold digit is an error")
            << 3 << int(Gold) << 0x00D8D8 << "有效数字(第三环)错误";
        QTest::newRow("black tolerance is an error") << 5 << int(Black) << 0 << "误差(右一)错误";
        QTest::newRow("grey multiplier is an error")
            << 4 << int(Grey) << 0x808080 << "倍率(右二)错误";
    }
    // Opens the band's pop-up and picks the item at position. A false return stops the row.
    void choosingAColourPaintsAndEvaluates() {
        QFETCH(int, bandNumber);
        QFETCH(int, position);
        QFETCH(int, painted);
        QFETCH(QString, expected);
        QVERIFY(fixture::ChooseColor(band(bandNumber), position));
        QCOMPARE(band(bandNumber)->bandColor(), painted);
        QCOMPARE(m_window->currentColor(), painted);
        // The window must record the pressed band itself, compared by pointer.
        QVERIFY(m_window->selectedBand() == band(bandNumber));
        QCOMPARE(resultText(), expected);
    }

    // A right press opens the same pop-up and chooses as a left press does. Gold on the tolerance
    // band gives ±5%.
    void eitherButtonChoosesAnItem() {
        QVERIFY(fixture::ChooseColor(band(5), Gold, Qt::RightButton));
        QCOMPARE(band(5)->bandColor(), 0x00D8D8);
        QCOMPARE(resultText(), QStringLiteral("123Ω±5%"));
    }

    // The callback runs while the pop-up is open. handledWhileOpen records whether the gold colour
    // had already reached band 1 before the callback returned. It must not have, yet it must be
    // there once PressBand returns.
    void theChoiceIsHandledAfterThePopupHasClosed() {
        bool handledWhileOpen = false;
        QVERIFY(fixture::PressBand(band(1), [&](QMenu* popup) {
            // QList::value yields nullptr for an out-of-range index instead of asserting.
            QAction* gold = popup->actions().value(Gold - 1);
            fixture::PointAt(popup, popup->actionGeometry(gold).center());
            QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(gold).center());
            handledWhileOpen = band(1)->bandColor() == 0x00D8D8;
        }));
        QVERIFY2(!handledWhileOpen, "the colour was applied inside the pop-up's loop");
        QCOMPARE(band(1)->bandColor(), 0x00D8D8);
    }

    // The order a user relies on: the pop-up closes and the band's press is over before the
    // chosen colour is applied, for the first item, which the window binds itself, as for the
    // items routed to it when the window was created. The press is over when the pop-up made
    // for it is gone.
    void theChoiceIsHandledAfterThePressHasReturned_data() {
        QTest::addColumn<int>("bandNumber");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("painted");
        QTest::addColumn<QString>("expected");
        QTest::newRow("棕色, bound by the window, on band 2")
            << 2 << int(Brown) << 0x000080 << "113Ω±0.5%";
        QTest::newRow("棕色, bound by the window, on band 5")
            << 5 << int(Brown) << 0x000080 << "123Ω±1%";
        QTest::newRow("金色, routed, on band 1")
            << 1 << int(Gold) << 0x00D8D8 << "有效数字(第一环)错误";
        QTest::newRow("红色, routed, on band 4") << 4 << int(Red) << 0x0000FF << "12300Ω±0.5%";
        QTest::newRow("无色*, the last item routed, on band 5")
            << 5 << int(NoColor) << int(0xFF000000) << "123Ω±20%";
    }
    void theChoiceIsHandledAfterThePressHasReturned() {
        QFETCH(int, bandNumber);
        QFETCH(int, position);
        QFETCH(int, painted);
        QFETCH(QString, expected);
        QStringList order;
        bool popupShownWhenHandled = false;
        int popupsLeftWhenHandled = -1;
        // The colour handler shows itself by writing the result box.
        const QMetaObject::Connection watch = connect(result(), &QTextEdit::textChanged, this, [&] {
            // Only the first write is recorded, so the pop-up state captured is the state at the
            // moment the colour handler ran.
            if (order.contains("colour applied")) {
                return;
            }
            order << "colour applied";
            popupShownWhenHandled = QApplication::activePopupWidget() != nullptr;
            popupsLeftWhenHandled =
                static_cast<int>(m_window->findChildren<QMenu*>("ColorMenuPopup").size());
        });
        // The press opens the pop-up inside a nested loop, where this zero timer fires. If no
        // pop-up is active it does nothing, and the order comparison then fails.
        QTimer::singleShot(0, [&] {
            auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (popup == nullptr) {
                return;
            }
            QAction* item = popup->actions().value(position - 1);
            const QPoint centre = popup->actionGeometry(item).center();
            fixture::PointAt(popup, centre);
            QTest::mouseClick(popup, Qt::LeftButton, {}, centre);
            order << "item clicked";
            // Closes the pop-up if the click left it open, so the press can return.
            if (popup->isVisible()) {
                popup->close();
            }
        });
        QTest::mousePress(band(bandNumber), Qt::LeftButton, {}, QPoint(12, 35));
        // Reached only after the pop-up's loop has ended, which is why the expected order puts
        // "item clicked" first.
        order << "press returned";
        QTest::mouseRelease(band(bandNumber), Qt::LeftButton, {}, QPoint(12, 35));
        // Flushes deferred work so that the colour handler has run before the checks below.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
        disconnect(watch);

        QCOMPARE(order, (QStringList{"item clicked", "press returned", "colour applied"}));
        QVERIFY2(!popupShownWhenHandled, "the colour was applied while the pop-up was open");
        // Zero means the pop-up object had already been removed, not just hidden. The initial -1
        // shows the handler never ran.
        QCOMPARE(popupsLeftWhenHandled, 0);
        QCOMPARE(band(bandNumber)->bandColor(), painted);
        QCOMPARE(resultText(), expected);
    }

    void dismissingChangesNothing() {
        // Text typed by hand that survives the dismissal proves no evaluation ran.
        result()->setPlainText(QStringLiteral("typed"));
        QVERIFY(fixture::Dismiss(band(3)));
        QCOMPARE(colors(), (QList<BandColor>{0x000080, 0x0000FF, 0x0080FF, 0x000000, 0x00FF00}));
        QCOMPARE(resultText(), QStringLiteral("typed"));
        QVERIFY2(m_window->selectedBand() == band(3), "the pressed band stays selected");
        // The next choice applies to the band pressed next, not the dismissed one.
        QVERIFY(fixture::ChooseColor(band(4), Red));
        QCOMPARE(band(3)->bandColor(), 0x0080FF);
        QCOMPARE(band(4)->bandColor(), 0x0000FF);
        QCOMPARE(resultText(), QStringLiteral("12300Ω±0.5%"));
    }

    void eachPressBuildsANewPopupWithTheThirteenItems() {
        QList<QMenu*> popups;
        QStringList texts;
        // Two presses on band 2. texts is cleared each time, so the labels compared come from the
        // second pop-up.
        for (int i = 0; i < 2; ++i) {
            QVERIFY(fixture::PressBand(band(2), [&](QMenu* popup) {
                popups << popup;
                texts.clear();
                for (QAction* a : popup->actions()) {
                    texts << a->text();
                }
                popup->close();
            }));
        }
        QCOMPARE(texts, (QStringList{"棕色", "红色", "橙色", "黄色", "绿色", "蓝色", "紫色", "灰色",
                                     "白色", "黑色", "金色", "银色", "无色*"}));
        // No child named ColorMenuPopup remains, so pop-ups do not pile up across presses.
        QCOMPARE(m_window->findChildren<QMenu*>("ColorMenuPopup").size(), 0);
    }

    void thePopupOpensBelowRightOfTheCursor() {
        // The cursor is moved over band 2's part of the body before the press.
        QCursor::setPos(m_window->mapToGlobal(QPoint(120, 150)));
        QPoint cursor;
        QPoint corner;
        QVERIFY(fixture::PressBand(band(2), [&](QMenu* popup) {
            // Read while the pop-up is open, so the comparison uses the cursor's actual position
            // rather than the requested one.
            cursor = QCursor::pos();
            corner = popup->pos();
            popup->close();
        }));
        QCOMPARE(corner, cursor + QPoint(3, 3));
    }

    // Fifteen rows: every band paired with the first item, gold and no colour.
    void theSourceIsTheControlThatRaisedTheEvent_data() {
        QTest::addColumn<int>("bandNumber");
        QTest::addColumn<int>("position");
        QTest::addColumn<BandColor>("painted");
        // Brown paints (128, 0, 0), gold (216, 216, 0), no colour 0xFF000000.
        const std::pair<int, BandColor> items[] = {
            {Brown, 0x000080}, {Gold, 0x00D8D8}, {NoColor, static_cast<BandColor>(0xFF000000)}};
        for (int n = 1; n <= 5; ++n) {
            for (const auto& [p, colour] : items) {
                QTest::addRow("band %d, item %d", n, p) << n << p << colour;
            }
        }
    }
    void theSourceIsTheControlThatRaisedTheEvent() {
        QFETCH(int, bandNumber);
        QFETCH(int, position);
        QFETCH(BandColor, painted);
        // The spy sits on the window's own action at that position. Exactly one trigger must reach
        // it per choice.
        QSignalSpy spy(m_window->colorItem(position), &QAction::triggered);
        QVERIFY(fixture::ChooseColor(band(bandNumber), position));
        QCOMPARE(spy.count(), 1);
        QVERIFY(m_window->selectedBand() == band(bandNumber));
        QCOMPARE(m_window->currentColor(), painted);
        QCOMPARE(band(bandNumber)->bandColor(), painted);
        // All other bands keep their initial colours (0 equals the black 0x000000), so only the
        // band that raised the press is painted.
        for (int n = 1; n <= 5; ++n) {
            if (n != bandNumber) {
                QCOMPARE(band(n)->bandColor(),
                         (QList<BandColor>{0x000080, 0x0000FF, 0x0080FF, 0, 0x00FF00})[n - 1]);
            }
        }
    }

    // Four bands hide band 3 and move the others to 50, 95, 140 and 185. Evaluating digits 1 and 2
    // with a black multiplier gives 12Ω±0.5%. Returning to five bands shows band 3 again with its
    // colour kept.
    void switchingBandCounts() {
        radio(1)->click();
        QVERIFY(radio(1)->isChecked());
        QVERIFY(!band(3)->isVisible());
        QCOMPARE(lefts(), (QList<int>{50, 95, 115, 140, 185}));
        QCOMPARE(resultText(), QStringLiteral("12Ω±0.5%"));

        radio(2)->click();
        QVERIFY(band(3)->isVisible());
        QCOMPARE(band(3)->bandColor(), 0x0080FF);
        QCOMPARE(lefts(), (QList<int>{35, 75, 115, 155, 195}));
        QCOMPARE(resultText(), QStringLiteral("123Ω±0.5%"));
    }

    // Clicking the already checked button still re-lays out and re-evaluates. The second click on
    // radio 1 overwrites "typed".
    void aClickOnTheCheckedButtonStillEvaluates() {
        radio(2)->click();
        QCOMPARE(lefts(), (QList<int>{35, 75, 115, 155, 195}));
        QCOMPARE(resultText(), QStringLiteral("123Ω±0.5%"));
        radio(1)->click();
        result()->setPlainText(QStringLiteral("typed"));
        radio(1)->click();
        QCOMPARE(resultText(), QStringLiteral("12Ω±0.5%"));
    }

    // Each row's colour is invalid as a significant digit.
    void theHiddenBandIsStillRead_data() {
        QTest::addColumn<int>("position");
        QTest::newRow("gold") << int(Gold);
        QTest::newRow("silver") << int(Silver);
        QTest::newRow("no colour") << int(NoColor);
    }
    // After four bands are chosen, the hidden band 3 still yields the third-band digit error. A
    // later choice on band 5 does not clear it.
    void theHiddenBandIsStillRead() {
        QFETCH(int, position);
        QVERIFY(fixture::ChooseColor(band(3), position));
        radio(1)->click();
        QCOMPARE(resultText(), QStringLiteral("有效数字(第三环)错误"));
        // A choice in the four-band layout also passes the hidden band.
        QVERIFY(fixture::ChooseColor(band(5), Gold));
        QCOMPARE(resultText(), QStringLiteral("有效数字(第三环)错误"));
    }

    // Digits 1 and 2 with an orange multiplier give 12000, shown as 12KΩ.
    void fourBandChoicesEvaluateFourBands() {
        radio(1)->click();
        QVERIFY(fixture::ChooseColor(band(4), Orange));
        QCOMPARE(resultText(), QStringLiteral("12KΩ±0.5%"));
    }

    // With band 3 hidden, a click where it stood lands on the body, and no pop-up may open. The
    // timer closes any pop-up that does open, so a failure cannot block the test.
    void theGapLeftByTheHiddenBandOpensNoMenu() {
        radio(1)->click();
        QWidget* body = m_window->findChild<QWidget*>("外形框1");
        bool opened = false;
        QTimer::singleShot(0, [&] {
            if (auto* popup = QApplication::activePopupWidget()) {
                opened = true;
                popup->close();
            }
        });
        QTest::mouseClick(body, Qt::LeftButton, {}, QPoint(127, 35)); // where band 3 stood
        QCoreApplication::processEvents();
        QVERIFY(!opened);
        QCOMPARE(band(3)->bandColor(), 0x0080FF);
        QCOMPARE(resultText(), QStringLiteral("12Ω±0.5%"));
    }

    // The result box is editable: Return inserts a line break, and text wraps at the widget's
    // width with no scroll bars.
    void theResultBoxTakesTypingAndNewLines() {
        result()->setFocus();
        QTest::keyClicks(result(), "ab");
        QTest::keyClick(result(), Qt::Key_Return);
        QTest::keyClicks(result(), "c");
        QCOMPARE(resultText(), QStringLiteral("ab\nc"));
        QVERIFY(!result()->isReadOnly());
        QCOMPARE(result()->font().pixelSize(), 24);
        QCOMPARE(result()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(result()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(result()->lineWrapMode(), QTextEdit::WidgetWidth);
        // A choice replaces everything typed.
        QVERIFY(fixture::ChooseColor(band(1), Red));
        // Red on band 1 makes the digits 2, 2, 3, and the new result replaces the typed text
        // entirely.
        QCOMPARE(resultText(), QStringLiteral("223Ω±0.5%"));
    }

    void escapeClosesFromEveryControl_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("result box") << "编辑框1";
        QTest::newRow("four bands") << "单选框1";
        QTest::newRow("five bands") << "单选框2";
        QTest::newRow("credits") << "简单超文本框1";
    }
    // Escape must hide the window whichever focusable control holds focus. The QTRY_ macros poll
    // until focus and hiding have taken effect.
    void escapeClosesFromEveryControl() {
        QFETCH(QString, name);
        auto* control = m_window->findChild<QWidget*>(name);
        m_window->activateWindow();
        control->setFocus();
        QTRY_VERIFY(control->hasFocus());
        QTest::keyClick(control, Qt::Key_Escape);
        QTRY_VERIFY(!m_window->isVisible());
    }

    void screenReadersHearEachBandsPlaceAndColour() {
        // Each band's accessible name is its place, a full-width colon, then its colour name. The
        // tooltip carries the same string.
        const auto name = [](QWidget* w) {
            return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
        };
        QCOMPARE(name(band(1)), QStringLiteral("第一环：棕色"));
        QCOMPARE(name(band(4)), QStringLiteral("倍率环：黑色"));
        QCOMPARE(name(band(5)), QStringLiteral("误差环：绿色"));
        QVERIFY(fixture::ChooseColor(band(2), NoColor));
        QCOMPARE(name(band(2)), QStringLiteral("第二环：无色"));
        QCOMPARE(band(2)->toolTip(), QStringLiteral("第二环：无色"));
        band(3)->setBandColor(0x123456);
        // A colour outside the table is written as hex with its three bytes in reverse order:
        // 0x123456 reads #563412.
        QCOMPARE(name(band(3)), QStringLiteral("第三环：其他颜色 #563412"));

        // The result is read as text, and every control has a name.
        radio(1)->click();
        QAccessibleInterface* box = QAccessible::queryAccessibleInterface(result());
        QVERIFY(box->textInterface() != nullptr);
        QCOMPARE(box->textInterface()->text(0, box->textInterface()->characterCount()),
                 QStringLiteral("有效数字(第二环)错误"));
        // Every visible named widget, except the scroll area's viewport, must expose a non-empty
        // accessible name.
        for (QWidget* w : m_window->findChildren<QWidget*>()) {
            if (w->isVisible() && !w->objectName().isEmpty() &&
                w->objectName() != "qt_scrollarea_viewport") {
                QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
                QVERIFY2(a != nullptr && !a->text(QAccessible::Name).isEmpty(),
                         qPrintable(w->objectName()));
            }
        }
    }

    // Only http and https open, with the scheme matched regardless of case. Every other scheme, or
    // a URL without one, is refused.
    void onlyWebLinksAreOpened_data() {
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << QUrl("https://www.qt.io/licensing/") << true;
        QTest::newRow("http") << QUrl("http://example.org/") << true;
        QTest::newRow("upper-case scheme") << QUrl("HTTPS://example.org/") << true;
        QTest::newRow("file") << QUrl("file:///etc/passwd") << false;
        QTest::newRow("javascript") << QUrl("javascript:alert(1)") << false;
        QTest::newRow("relative") << QUrl("licence.html") << false;
        QTest::newRow("mailto") << QUrl("mailto:a@b.c") << false;
    }
    void onlyWebLinksAreOpened() {
        QFETCH(QUrl, url);
        QFETCH(bool, opened);
        // The catcher is registered for all five schemes, so every link the window passes on is
        // recorded. The handlers are unset before any comparison, so a failure leaves none
        // registered.
        fixture::LinkCatcher catcher;
        for (const char* scheme : {"http", "https", "file", "javascript", "mailto"}) {
            QDesktopServices::setUrlHandler(scheme, &catcher, "open");
        }
        QTextBrowser* credits = this->credits();
        // Emitting the signal directly runs the window's link handling without a real click. The
        // browser opens no links itself, so the window alone decides.
        emit credits->anchorClicked(url);
        for (const char* scheme : {"http", "https", "file", "javascript", "mailto"}) {
            QDesktopServices::unsetUrlHandler(scheme);
        }
        QCOMPARE(catcher.opened.size(), opened ? 1 : 0);
        QVERIFY(credits->toHtml().contains("https://"));
        QVERIFY(!credits->openExternalLinks());
        QVERIFY(!credits->openLinks());
    }
};

// Creates the application and runs every private slot. The moc include is needed because the
// Q_OBJECT class lives in this .cpp file.
QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
