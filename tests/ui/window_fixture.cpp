// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_fixture.h"

namespace fixture {

namespace {

// Fails the running test, and closes every pop-up, when a pop-up is still
// open five seconds after it opened. A pop-up runs its own modal loop: a
// test that opens one and never closes it (its handler did not run, or the
// pop-up was not the one it waited for) would otherwise wait inside that
// loop until CTest ends the whole run, naming nothing. The tests hold a
// pop-up open only while their own handler runs.
// (No Q_OBJECT: the one watchdog is found by its name.)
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

} // namespace

std::unique_ptr<tavrel::MainWindow> OpenWindow() {
    PopupWatchdog::Start();
    tavrel::CreateBandColorTable();
    auto window = std::make_unique<tavrel::MainWindow>(tavrel::WireMainWindow);
    window->ShowCentred();
    return window;
}

void CloseWindow(std::unique_ptr<tavrel::MainWindow>& window) {
    window.reset();
    tavrel::ReleaseBandColorTable();
}

bool PressBand(tavrel::BandBox* band, const std::function<void(QMenu*)>& onPopup, QPoint at) {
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

void PointAt(QWidget* widget, QPoint target) {
    constexpr int kMotions = 12;
    for (int step = 1; step <= kMotions; ++step) {
        QTest::mouseMove(widget, target * step / kMotions);
    }
}

bool ChooseColor(tavrel::BandBox* band, int position, Qt::MouseButton button) {
    return PressBand(band, [position, button](QMenu* popup) {
        QAction* item = popup->actions().value(position - 1);
        const QPoint centre = popup->actionGeometry(item).center();
        PointAt(popup, centre);
        QTest::mouseClick(popup, button, {}, centre);
    });
}

bool Dismiss(tavrel::BandBox* band) {
    return PressBand(
        band, [](QMenu* popup) { QTest::mouseClick(popup, Qt::LeftButton, {}, QPoint(-20, -20)); });
}

} // namespace fixture
