// SPDX-License-Identifier: GPL-3.0-or-later
// The calculator without a mouse and through the toolkit's accessibility
// interfaces, in process: the band keys, the bands as buttons, the pop-up's
// items and their Press, the radio buttons' Toggle, the start focus, the
// credits' link and the hit test over the lead wire. What a screen reader
// hears over AT-SPI is checked in tests/atspi.

#include "window_fixture.h"

#include <QAccessible>
#include <QDesktopServices>
#include <QGroupBox>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>
#include <QTextEdit>

#include <functional>
#include <memory>

using tavrel::BandBox;
using tavrel::MainWindow;

namespace {

// Runs `onPopup` on the colour pop-up once it shows with an item
// highlighted, from inside the pop-up's own modal loop; `open` opens it.
// Returns false when no pop-up opened within two seconds.
bool WithPopup(const std::function<void()>& open, const std::function<void(QMenu*)>& onPopup) {
    bool handled = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (handled || popup == nullptr || !popup->isVisible() ||
            popup->activeAction() == nullptr) {
            return;
        }
        handled = true;
        poll.stop();
        onPopup(popup);
        if (popup->isVisible()) {
            popup->close();
        }
    });
    poll.start();
    open();
    // A pop-up that the pop-up watchdog closed has failed the test already.
    for (int i = 0; i < 200 && !handled && !QTest::currentTestFailed(); ++i) {
        QTest::qWait(10);
    }
    // The chosen item is handled after the pop-up has closed.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    return handled;
}

QAccessibleActionInterface* Actions(QAccessibleInterface* iface) {
    return iface != nullptr ? iface->actionInterface() : nullptr;
}

// Notes every pop-up that shows, by the name a screen reader hears, and
// closes at once a pop-up that shows over another one, which would
// otherwise hold the test inside its own loop.
class PopupLog : public QObject {
public:
    QStringList shown;

    PopupLog() { QCoreApplication::instance()->installEventFilter(this); }
    ~PopupLog() override { QCoreApplication::instance()->removeEventFilter(this); }
    PopupLog(const PopupLog&) = delete;
    PopupLog& operator=(const PopupLog&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* menu = qobject_cast<QMenu*>(watched);
        if (menu != nullptr && event->type() == QEvent::Show) {
            shown << menu->accessibleName();
            // A pop-up joins the open ones after its show event.
            QWidget* under = QApplication::activePopupWidget();
            if (under != nullptr && under != menu) {
                QTimer::singleShot(0, menu, [menu] { menu->close(); });
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

class TestKeyboardAccess : public fixture::WindowTest {
    Q_OBJECT

private:
    void pressKey(int digit) {
        QTest::keyClick(m_window->windowHandle(), Qt::Key(Qt::Key_0 + digit), Qt::ControlModifier);
    }
    static QString Name(QObject* object) {
        return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name);
    }

private slots:
    void init() {
        m_window = fixture::OpenWindow();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }
    void cleanup() { fixture::CloseWindow(m_window); }

    void eachBandSaysItHasAPopup() {
        // Read at Qt's own accessibility level: this Qt's AT-SPI bridge does
        // not pass the state on, so a screen reader's view cannot show it.
        for (int n = 1; n <= 5; ++n) {
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(band(n));
            QVERIFY(iface != nullptr);
            QVERIFY2(iface->state().hasPopup,
                     qPrintable(QStringLiteral("band %1 (%2) does not say that pressing it opens "
                                               "a pop-up")
                                    .arg(n)
                                    .arg(iface->text(QAccessible::Name))));
        }
    }

    void focusStartsOnTheCheckedRadioButton() { QCOMPARE(QApplication::focusWidget(), radio(2)); }

    void tabEntersThePairAtTheCheckedButton() {
        // With 四环 checked, Tab comes round to 四环, not to 五环.
        radio(1)->click();
        result()->setFocus();
        QTRY_VERIFY(result()->hasFocus());
        const QStringList expected = {"简单超文本框1", "简单超文本框1", "单选框1", "编辑框1"};
        QStringList visited;
        for (int i = 0; i < expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited, expected);
        // Backwards from the result box, the pair is entered at 四环 too.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("单选框1"));
    }

    void bandKeysOpenTheBandsAsShown_data() {
        QTest::addColumn<bool>("fourBands");
        QTest::addColumn<int>("digit");
        QTest::addColumn<QString>("popupName");
        QTest::addColumn<QString>("highlighted");
        QTest::newRow("five bands, Ctrl+1") << false << 1 << "第一环"
                                            << "棕色";
        QTest::newRow("five bands, Ctrl+2") << false << 2 << "第二环"
                                            << "红色";
        QTest::newRow("five bands, Ctrl+3") << false << 3 << "第三环"
                                            << "橙色";
        QTest::newRow("five bands, Ctrl+4") << false << 4 << "倍率环"
                                            << "黑色";
        QTest::newRow("five bands, Ctrl+5") << false << 5 << "误差环"
                                            << "绿色";
        QTest::newRow("four bands, Ctrl+1") << true << 1 << "第一环"
                                            << "棕色";
        QTest::newRow("four bands, Ctrl+2") << true << 2 << "第二环"
                                            << "红色";
        QTest::newRow("four bands, Ctrl+3") << true << 3 << "倍率环"
                                            << "黑色";
        QTest::newRow("four bands, Ctrl+4") << true << 4 << "误差环"
                                            << "绿色";
    }
    void bandKeysOpenTheBandsAsShown() {
        QFETCH(bool, fourBands);
        QFETCH(int, digit);
        QFETCH(QString, popupName);
        QFETCH(QString, highlighted);
        radio(fourBands ? 1 : 2)->click();
        QString name;
        QString active;
        QPoint corner;
        QPoint expectedCorner;
        const bool opened = WithPopup([&] { pressKey(digit); },
                                      [&](QMenu* popup) {
                                          name = Name(popup);
                                          active = popup->activeAction()->text();
                                          corner = popup->pos();
                                          BandBox* pressed = m_window->selectedBand();
                                          expectedCorner =
                                              pressed->mapToGlobal(QPoint(12, 35) + QPoint(3, 3));
                                          QTest::keyClick(popup, Qt::Key_Escape);
                                      });
        QVERIFY(opened);
        QCOMPARE(name, popupName);
        QCOMPARE(active, highlighted);
        QCOMPARE(corner, expectedCorner);
        QCOMPARE(Name(m_window->selectedBand()), popupName + "：" + highlighted);
        QVERIFY2(m_window->isVisible(), "Esc in the pop-up leaves the window open");
    }

    void ctrl5OpensNothingWithFourBands() {
        radio(1)->click();
        const bool opened = WithPopup([&] { pressKey(5); }, [](QMenu*) {});
        QVERIFY(!opened);
        QVERIFY(m_window->selectedBand() == nullptr);
    }

    void keyboardChoiceMovesTheFocusToTheResult_data() {
        QTest::addColumn<int>("digit");
        QTest::addColumn<QString>("bandName");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Ctrl+1, Down: red") << 1 << "第一环：红色"
                                           << "223Ω±0.5%";
        QTest::newRow("Ctrl+4, Down: gold") << 4 << "倍率环：金色"
                                            << "12.3Ω±0.5%";
        QTest::newRow("Ctrl+5, Down: blue") << 5 << "误差环：蓝色"
                                            << "123Ω±0.25%";
    }
    void keyboardChoiceMovesTheFocusToTheResult() {
        QFETCH(int, digit);
        QFETCH(QString, bandName);
        QFETCH(QString, expected);
        QVERIFY(radio(2)->hasFocus());
        QVERIFY(WithPopup([&] { pressKey(digit); },
                          [](QMenu* popup) {
                              QTest::keyClick(popup, Qt::Key_Down);
                              QTest::keyClick(popup, Qt::Key_Return);
                          }));
        QTRY_COMPARE(result()->toPlainText(), expected);
        QCOMPARE(Name(band(digit)), bandName);
        QCOMPARE(m_window->focusWidget(), result());
    }

    void mouseChoiceLeavesTheFocus() {
        QVERIFY(radio(2)->hasFocus());
        QVERIFY(fixture::ChooseColor(band(2), 3)); // orange
        QCOMPARE(result()->toPlainText(), QStringLiteral("133Ω±0.5%"));
        QCOMPARE(m_window->focusWidget(), radio(2));
    }

    void bandKeysLeaveTheResultBoxItsKeys() {
        // Typing, Enter and Tab in the result box work as before: the band
        // keys claim nothing there.
        result()->setFocus();
        QTRY_VERIFY(result()->hasFocus());
        QTest::keyClicks(result(), "ab");
        QTest::keyClick(result(), Qt::Key_Return);
        QTest::keyClicks(result(), "1");
        QCOMPARE(result()->toPlainText(), QStringLiteral("ab\n1"));
    }

    void bandsAreButtonsWithPressAndKey_data() {
        QTest::addColumn<bool>("fourBands");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("key");
        QTest::newRow("five bands, band 1") << false << 1 << "Ctrl+1";
        QTest::newRow("five bands, band 3") << false << 3 << "Ctrl+3";
        QTest::newRow("five bands, band 5") << false << 5 << "Ctrl+5";
        QTest::newRow("four bands, band 3") << true << 3 << "";
        QTest::newRow("four bands, band 4") << true << 4 << "Ctrl+3";
        QTest::newRow("four bands, band 5") << true << 5 << "Ctrl+4";
    }
    void bandsAreButtonsWithPressAndKey() {
        QFETCH(bool, fourBands);
        QFETCH(int, number);
        QFETCH(QString, key);
        radio(fourBands ? 1 : 2)->click();
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(band(number));
        QCOMPARE(iface->role(), QAccessible::Button);
        QAccessibleActionInterface* actions = Actions(iface);
        QVERIFY(actions != nullptr);
        if (key.isEmpty()) {
            QVERIFY(actions->actionNames().isEmpty()); // the hidden band
            QVERIFY(!iface->text(QAccessible::Description).contains("Ctrl"));
            return;
        }
        QCOMPARE(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
        QCOMPARE(actions->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
                 QStringList{key});
        QVERIFY2(iface->text(QAccessible::Description).contains(key),
                 qPrintable(iface->text(QAccessible::Description)));
    }

    void bandPressOpensThePopupAtTheBand() {
        // A screen reader's Press on band 4 opens its pop-up at the band,
        // with black highlighted; choosing 红色 moves the focus to the result.
        QAccessibleActionInterface* actions =
            Actions(QAccessible::queryAccessibleInterface(band(4)));
        QString active;
        QVERIFY(WithPopup([&] { actions->doAction(QAccessibleActionInterface::pressAction()); },
                          [&](QMenu* popup) {
                              active = popup->activeAction()->text();
                              QTest::keyClick(popup, Qt::Key_Escape);
                          }));
        QCOMPARE(active, QStringLiteral("黑色"));
        QCOMPARE(result()->toPlainText(), QString()); // dismissed: nothing changes
        QVERIFY(WithPopup([&] { actions->doAction(QAccessibleActionInterface::pressAction()); },
                          [&](QMenu* popup) {
                              popup->setActiveAction(popup->actions().value(1));
                              QTest::keyClick(popup, Qt::Key_Return);
                          }));
        QTRY_COMPARE(result()->toPlainText(), QStringLiteral("12300Ω±0.5%"));
        QCOMPARE(Name(band(4)), QStringLiteral("倍率环：红色"));
        QCOMPARE(m_window->focusWidget(), result());
    }

    void pressWhileAPopupIsOpenIsIgnored_data() {
        QTest::addColumn<int>("second");
        QTest::addColumn<bool>("queuedBeforeThePopup");
        QTest::newRow("Press on band 2 while band 1's pop-up shows") << 2 << false;
        QTest::newRow("Press on band 1 again while its pop-up shows") << 1 << false;
        QTest::newRow("Press on band 1, then band 2, before the pop-up shows") << 2 << true;
        QTest::newRow("two Presses on band 1 before the pop-up shows") << 1 << true;
    }
    void pressWhileAPopupIsOpenIsIgnored() {
        // A screen reader's Press on band 1 opens its pop-up; a second Press
        // on a band, made while that pop-up shows or sent before it had
        // shown, opens nothing. 黄色 chosen in the pop-up lands on band 1:
        // 423Ω±0.5%, and the other bands keep their colours and places.
        QFETCH(int, second);
        QFETCH(bool, queuedBeforeThePopup);
        QAccessibleActionInterface* first = Actions(QAccessible::queryAccessibleInterface(band(1)));
        QAccessibleActionInterface* next =
            Actions(QAccessible::queryAccessibleInterface(band(second)));
        const QString press = QAccessibleActionInterface::pressAction();
        PopupLog popups;
        QVERIFY(WithPopup(
            [&] {
                first->doAction(press);
                if (queuedBeforeThePopup) {
                    next->doAction(press);
                }
            },
            [&](QMenu* popup) {
                if (!queuedBeforeThePopup) {
                    next->doAction(press);
                }
                // The second Press is handled now, while the pop-up shows.
                QCoreApplication::sendPostedEvents(band(second), QEvent::MetaCall);
                QVERIFY(popup->isVisible());
                popup->setActiveAction(popup->actions().value(3));
                QTest::keyClick(popup, Qt::Key_Return);
            }));
        QVERIFY2(popups.shown == QStringList{"第一环"},
                 qPrintable(QStringLiteral("pop-ups shown: ") + popups.shown.join(", ")));
        QTRY_COMPARE(result()->toPlainText(), QStringLiteral("423Ω±0.5%"));
        QStringList names;
        QList<int> lefts;
        for (int n = 1; n <= 5; ++n) {
            names << Name(band(n));
            lefts << band(n)->x();
        }
        QCOMPARE(names, (QStringList{"第一环：黄色", "第二环：红色", "第三环：橙色", "倍率环：黑色",
                                     "误差环：绿色"}));
        QCOMPARE(lefts, (QList<int>{35, 75, 115, 155, 195}));
        QVERIFY(radio(2)->isChecked());
        QCOMPARE(m_window->focusWidget(), result());
    }

    void itemPressClosesThePopupBeforeTheChoice() {
        // Press on 金色 in a mouse-opened pop-up: the pop-up is closed when
        // the band changes, and the band and result follow.
        bool visibleAtChange = true;
        QMetaObject::Connection watch =
            connect(result(), &QTextEdit::textChanged, this, [&visibleAtChange] {
                auto* popup = QApplication::activePopupWidget();
                visibleAtChange = popup != nullptr && popup->isVisible();
            });
        bool closedByPress = false;
        QVERIFY(fixture::PressBand(band(5), [&](QMenu* popup) {
            QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(popup);
            QAccessibleInterface* gold = menu->child(10);
            QCOMPARE(gold->text(QAccessible::Name), QStringLiteral("金色"));
            Actions(gold)->doAction(QAccessibleActionInterface::pressAction());
            closedByPress = !popup->isVisible();
        }));
        disconnect(watch);
        QVERIFY(closedByPress);
        QTRY_COMPARE(result()->toPlainText(), QStringLiteral("123Ω±5%"));
        QVERIFY2(!visibleAtChange, "the choice was handled while the pop-up still showed");
        QCOMPARE(Name(band(5)), QStringLiteral("误差环：金色"));
    }

    void everyPopupHasLiveNamedItems() {
        const QStringList colours = {"棕色", "红色", "橙色", "黄色", "绿色", "蓝色", "紫色",
                                     "灰色", "白色", "黑色", "金色", "银色", "无色*"};
        for (int press = 1; press <= 4; ++press) {
            QStringList names;
            bool allLive = true;
            QVERIFY(fixture::PressBand(band(press), [&](QMenu* popup) {
                QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(popup);
                QCOMPARE(menu->text(QAccessible::Name), Name(band(press)).section("：", 0, 0));
                for (int i = 0; i < menu->childCount(); ++i) {
                    QAccessibleInterface* item = menu->child(i);
                    allLive = allLive && item != nullptr && item->isValid() &&
                              item->parent() != nullptr && item->parent()->object() == popup;
                    names << (item != nullptr ? item->text(QAccessible::Name) : QString());
                }
            }));
            QCOMPARE(names, colours);
            QVERIFY2(allLive, qPrintable(QStringLiteral("pop-up %1").arg(press)));
        }
    }

    void toggleSwitchesOnceAsAClickDoes() {
        // A screen reader's Toggle on 四环: the bands move and the result is
        // written once, as for a click.
        QSignalSpy written(result(), &QTextEdit::textChanged);
        Actions(QAccessible::queryAccessibleInterface(radio(1)))
            ->doAction(QAccessibleActionInterface::toggleAction());
        QTRY_COMPARE(result()->toPlainText(), QStringLiteral("12Ω±0.5%"));
        QTest::qWait(50);
        const int perToggle = written.count();
        QCOMPARE(band(1)->x(), 50);
        QCOMPARE(band(5)->x(), 185);
        QVERIFY(!band(3)->isVisible());

        written.clear();
        radio(2)->click(); // a change by click
        QCOMPARE(result()->toPlainText(), QStringLiteral("123Ω±0.5%"));
        QTest::qWait(50);
        QCOMPARE(written.count(), perToggle);
        QCOMPARE(band(1)->x(), 35);

        written.clear();
        radio(2)->click(); // a click on the checked button rewrites the result
        QTest::qWait(50);
        QCOMPARE(written.count(), perToggle);

        written.clear();
        radio(2)->setFocus();
        QTest::keyClick(radio(2), Qt::Key_Left); // the arrow key checks 四环
        QTRY_VERIFY(radio(1)->isChecked());
        QTest::qWait(50);
        QCOMPARE(result()->toPlainText(), QStringLiteral("12Ω±0.5%"));
        QCOMPARE(written.count(), perToggle);
    }

    void pointingAtABandNamesTheBand_data() {
        QTest::addColumn<int>("number");
        for (int n = 1; n <= 5; ++n) {
            QTest::newRow(qPrintable(QStringLiteral("band %1").arg(n))) << n;
        }
    }
    void pointingAtABandNamesTheBand() {
        QFETCH(int, number);
        auto* group = m_window->findChild<QGroupBox*>("分组框1");
        const QPoint middle = band(number)->mapToGlobal(QPoint(12, 35));
        QAccessibleInterface* hit = QAccessible::queryAccessibleInterface(group);
        while (QAccessibleInterface* deeper = hit->childAt(middle.x(), middle.y())) {
            hit = deeper;
        }
        QCOMPARE(hit->text(QAccessible::Name), Name(band(number)));
        // The wire's stub left of the body is still the wire.
        const QPoint stub = group->mapToGlobal(QPoint(25, 134));
        QAccessibleInterface* wire =
            QAccessible::queryAccessibleInterface(group)->childAt(stub.x(), stub.y());
        QVERIFY(wire != nullptr);
        QCOMPARE(wire->text(QAccessible::Name), QStringLiteral("引线"));
    }

    void creditsShowTheirTextAndLink() {
        QAccessibleInterface* panel = QAccessible::queryAccessibleInterface(credits());
        QVERIFY2(
            panel->text(QAccessible::Name).contains(QStringLiteral("Tavrel 1.2 色环电阻计算器")),
            qPrintable(panel->text(QAccessible::Name)));
        QCOMPARE(panel->childCount(), 1);
        QAccessibleInterface* link = panel->child(0);
        QCOMPARE(link->role(), QAccessible::Link);
        QCOMPARE(link->text(QAccessible::Name), QStringLiteral("Qt 许可证"));
        QCOMPARE(link->text(QAccessible::Description),
                 QStringLiteral("https://www.qt.io/licensing/open-source-lgpl-obligations"));
        QCOMPARE(panel->indexOfChild(link), 0);
        QVERIFY(link->parent() == panel);

        // Tab onto the link gives it the focus; Press follows it.
        credits()->setFocus();
        QTRY_VERIFY(credits()->hasFocus());
        QVERIFY(!link->state().focused);
        QTest::keyClick(credits(), Qt::Key_Tab);
        QVERIFY(link->state().focused);
        QVERIFY(panel->focusChild() == link);
        fixture::LinkCatcher catcher;
        QDesktopServices::setUrlHandler("https", &catcher, "open");
        Actions(link)->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(catcher.opened.size(), 1);
        // Enter on it follows it too.
        QTest::keyClick(credits(), Qt::Key_Return);
        QTRY_COMPARE(catcher.opened.size(), 2);
        QDesktopServices::unsetUrlHandler("https");
        const QUrl address("https://www.qt.io/licensing/open-source-lgpl-obligations");
        QCOMPARE(catcher.opened, (QList<QUrl>{address, address}));
    }
};

QTEST_MAIN(TestKeyboardAccess)
#include "test_keyboard_access.moc"
