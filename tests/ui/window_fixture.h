// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Drives the main window through real events: a left press on a band opens
// the colour pop-up in its own modal loop, so the pop-up is handled from a
// zero-time timer that runs inside that loop.

#include "band_box.h"
#include "band_color_table.h"
#include "main_window.h"
#include "wire_main_window.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <memory>

namespace fixture {

// Fails the running test, and closes every pop-up, when a pop-up is still
// open five seconds after it opened. A pop-up runs its own modal loop: a
// test that opens one and never closes it (its handler did not run, or the
// pop-up was not the one it waited for) would otherwise wait inside that
// loop until CTest ends the whole run, naming nothing. The tests hold a
// pop-up open only while their own handler runs.
// (No Q_OBJECT: it would need every test that includes this header to list
// it for moc; the one watchdog is found by its name instead.)
class PopupWatchdog : public QObject {
public:
    static constexpr int kLimitSeconds = 5;

    // Watches from now until the application object goes.
    static void Start() {
        QCoreApplication* application = QCoreApplication::instance();
        if (application->findChild<QObject*>(kName, Qt::FindDirectChildrenOnly) == nullptr) {
            new PopupWatchdog(application);
        }
    }

private:
    static constexpr const char* kName = "PopupWatchdog";

    explicit PopupWatchdog(QObject* parent) : QObject(parent) {
        setObjectName(QLatin1String(kName));
        // A timer runs inside a pop-up's modal loop too.
        auto* look = new QTimer(this);
        look->setInterval(100);
        connect(look, &QTimer::timeout, this, &PopupWatchdog::Look);
        look->start();
    }

    void Look() {
        QWidget* popup = QApplication::activePopupWidget();
        // A pop-up that closed is gone from the pointer, even where the next
        // one takes the same place in memory.
        if (popup != m_popup.data()) {
            m_popup = popup;
            m_opened.start();
            return;
        }
        if (popup == nullptr || !m_opened.hasExpired(qint64{kLimitSeconds} * 1000)) {
            return;
        }
        QStringList open;
        for (int i = 0; i < 16 && QApplication::activePopupWidget() != nullptr; ++i) {
            QWidget* top = QApplication::activePopupWidget();
            open << QStringLiteral("%1 \"%2\"").arg(top->objectName(), top->accessibleName());
            top->close();
        }
        m_popup = nullptr;
        QTest::qFail(qPrintable(QStringLiteral("pop-up left open: %1 still showed %2 s after it "
                                               "opened; closed it so that the test goes on")
                                    .arg(open.join(QStringLiteral(" over ")))
                                    .arg(kLimitSeconds)),
                     __FILE__, __LINE__);
    }

    QPointer<QWidget> m_popup;
    QElapsedTimer m_opened;
};

// The window as the program brings it up: the colour table created, the
// window made and wired, shown centred. Pop-ups left open fail the test
// (PopupWatchdog).
inline std::unique_ptr<tavrel::MainWindow> OpenWindow() {
    PopupWatchdog::Start();
    tavrel::CreateBandColorTable();
    auto window = std::make_unique<tavrel::MainWindow>(tavrel::WireMainWindow);
    window->ShowCentred();
    return window;
}

inline void CloseWindow(std::unique_ptr<tavrel::MainWindow>& window) {
    window.reset();
    tavrel::ReleaseBandColorTable();
}

// A test class of the window: the window under test, and its controls found
// as a test finds them, by their names.
class WindowTest : public QObject {
protected:
    std::unique_ptr<tavrel::MainWindow> m_window;

    tavrel::BandBox* band(int n) const { return m_window->band(n); }
    QTextEdit* result() const { return m_window->findChild<QTextEdit*>("编辑框1"); }
    QRadioButton* radio(int n) const {
        return m_window->findChild<QRadioButton*>(QStringLiteral("单选框%1").arg(n));
    }
    QTextBrowser* credits() const { return m_window->findChild<QTextBrowser*>("简单超文本框1"); }
};

// Receives the links that the credits panel hands to the desktop.
class LinkCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

// Presses `band` and hands the open pop-up to `onPopup`, which must close
// it. Returns false when no pop-up opened.
inline bool PressBand(tavrel::BandBox* band, const std::function<void(QMenu*)>& onPopup,
                      QPoint at = {12, 35}) {
    bool opened = false;
    QTimer::singleShot(0, [&] {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (popup == nullptr) {
            return;
        }
        opened = true;
        onPopup(popup);
        if (popup->isVisible()) {
            popup->close();
        }
    });
    QTest::mousePress(band, Qt::LeftButton, {}, at);
    QTest::mouseRelease(band, Qt::LeftButton, {}, at);
    // The chosen item is handled after the pop-up has closed.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    return opened;
}

// Moves the pointer onto `target` in `widget` as a hand does, in several
// motions from the widget's top-left corner: a pop-up menu takes the
// pointer's first few motions for the tremor of the press that opened it
// (Qt 6.8 highlights nothing until more than six have come).
inline void PointAt(QWidget* widget, QPoint target) {
    constexpr int kMotions = 12;
    for (int step = 1; step <= kMotions; ++step) {
        QTest::mouseMove(widget, target * step / kMotions);
    }
}

// Chooses the colour item at table position 1 to 13 with a click of `button`.
inline bool ChooseColor(tavrel::BandBox* band, int position,
                        Qt::MouseButton button = Qt::LeftButton) {
    return PressBand(band, [position, button](QMenu* popup) {
        QAction* item = popup->actions().value(position - 1);
        const QPoint centre = popup->actionGeometry(item).center();
        PointAt(popup, centre);
        QTest::mouseClick(popup, button, {}, centre);
    });
}

// Dismisses the pop-up with a click outside it.
inline bool Dismiss(tavrel::BandBox* band) {
    return PressBand(
        band, [](QMenu* popup) { QTest::mouseClick(popup, Qt::LeftButton, {}, QPoint(-20, -20)); });
}

} // namespace fixture
