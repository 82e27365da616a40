// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Drives the main window through real events: a left press on a band opens
// the colour pop-up in its own modal loop, so the pop-up is handled from a
// zero-time timer that runs inside that loop. The routines live in the
// window_fixture library, compiled once for every test that links it.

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

// The window as the program brings it up: the colour table created, the
// window made and wired, shown centred. From the first call on, a pop-up
// still open five seconds after it opened fails the running test and is
// closed, so that a test whose handler never ran names what it left open
// instead of waiting inside the pop-up's modal loop until CTest ends the run.
std::unique_ptr<tavrel::MainWindow> OpenWindow();

void CloseWindow(std::unique_ptr<tavrel::MainWindow>& window);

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
bool PressBand(tavrel::BandBox* band, const std::function<void(QMenu*)>& onPopup,
               QPoint at = {12, 35});

// Moves the pointer onto `target` in `widget` as a hand does, in several
// motions from the widget's top-left corner: a pop-up menu takes the
// pointer's first few motions for the tremor of the press that opened it
// (Qt 6.8 highlights nothing until more than six have come).
void PointAt(QWidget* widget, QPoint target);

// Chooses the colour item at table position 1 to 13 with a click of `button`.
bool ChooseColor(tavrel::BandBox* band, int position, Qt::MouseButton button = Qt::LeftButton);

// Dismisses the pop-up with a click outside it.
bool Dismiss(tavrel::BandBox* band);

} // namespace fixture
