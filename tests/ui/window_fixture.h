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
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace fixture {

// The window as the program brings it up: the colour table created, the
// window made and wired, shown centred.
inline std::unique_ptr<tavrel::MainWindow> OpenWindow() {
    tavrel::CreateBandColorTable();
    auto window = std::make_unique<tavrel::MainWindow>(tavrel::WireMainWindow);
    window->ShowCentred();
    return window;
}

inline void CloseWindow(std::unique_ptr<tavrel::MainWindow>& window) {
    window.reset();
    tavrel::ReleaseBandColorTable();
}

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

// Chooses the colour item at table position 1 to 13 with a click of `button`.
inline bool ChooseColor(tavrel::BandBox* band, int position,
                        Qt::MouseButton button = Qt::LeftButton) {
    return PressBand(band, [position, button](QMenu* popup) {
        QAction* item = popup->actions().value(position - 1);
        const QPoint centre = popup->actionGeometry(item).center();
        QTest::mouseMove(popup, centre);
        QTest::mouseClick(popup, button, {}, centre);
    });
}

// Dismisses the pop-up with a click outside it.
inline bool Dismiss(tavrel::BandBox* band) {
    return PressBand(
        band, [](QMenu* popup) { QTest::mouseClick(popup, Qt::LeftButton, {}, QPoint(-20, -20)); });
}

} // namespace fixture
