// SPDX-License-Identifier: GPL-3.0-or-later
// The program's frame, from start to exit: the colour table is all zero
// while the window is being made, filled once it has been created, before it
// shows and the event loop runs, and released once the program ends; closing
// the window ends the loop with status 0.

#include "band_color_table.h"
#include "main_window.h"
#include "start_program.h"

#include <QApplication>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

namespace {

// The thirteen band colours in table order, as the table must hold them once
// the window has been created; the last one, no colour, is 0xFF000000.
constexpr tavrel::BandColor kNoColour = static_cast<tavrel::BandColor>(0xFF000000u);
const QList<tavrel::BandColor> kFilledTable = {
    0x000080, 0x0000FF, 0x0080FF, 0x00FFFF, 0x00FF00, 0xFF0000,  0xFF0090,
    0x808080, 0xFFFFFF, 0x000000, 0x00D8D8, 0xECECEC, kNoColour,
};
const QList<tavrel::BandColor> kEmptyTable(13, 0);

QList<tavrel::BandColor> TableNow() {
    QList<tavrel::BandColor> table;
    for (int p = 1; p <= 13; ++p) {
        table << tavrel::BandColorAt(p);
    }
    return table;
}

struct Observed {
    bool tableExistedAtSetUp = true;
    bool tableExistedWhileWindowBuilt = false;
    QList<tavrel::BandColor> tableWhileWindowBuilt;
    QList<tavrel::BandColor> tableAtFirstShow;
    QList<tavrel::BandColor> tableInLoop;
    bool windowShown = false;
    QString resultAtStart = QStringLiteral("not read");
    QSize outerSize;
    QString applicationVersion;
    bool tableGoneAfterRelease = false;
    int postRoutineRuns = 0;
};
Observed g_seen;

void AfterRelease() {
    ++g_seen.postRoutineRuns;
    g_seen.tableGoneAfterRelease = !tavrel::BandColorTableExists();
}

// Watches the main window come up from outside: its first child being added
// is a moment while its controls are being made, before its created step
// can have run; its first show comes after the window has been created.
class WindowWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool mainWindow = qobject_cast<tavrel::MainWindow*>(watched) != nullptr;
        if (mainWindow && event->type() == QEvent::ChildAdded && !m_built) {
            m_built = true;
            g_seen.tableExistedWhileWindowBuilt = tavrel::BandColorTableExists();
            g_seen.tableWhileWindowBuilt = TableNow();
        } else if (mainWindow && event->type() == QEvent::Show && !m_shown) {
            m_shown = true;
            g_seen.tableAtFirstShow = TableNow();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_built = false;
    bool m_shown = false;
};

// Runs as soon as the application object exists: before the table is
// created, and before the window.
void OnApplicationCreated() {
    g_seen.tableExistedAtSetUp = tavrel::BandColorTableExists();
    // The watch goes with the application object.
    QCoreApplication::instance()->installEventFilter(new WindowWatch(QCoreApplication::instance()));
    // Post routines run last-registered first, so this one runs after the
    // program's own release.
    qAddPostRoutine(AfterRelease);
    QTimer::singleShot(0, [] {
        g_seen.tableInLoop = TableNow();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* window = qobject_cast<tavrel::MainWindow*>(w)) {
                g_seen.windowShown = window->isVisible();
                g_seen.resultAtStart = window->findChild<QTextEdit*>("编辑框1")->toPlainText();
                g_seen.outerSize = window->frameGeometry().size();
                g_seen.applicationVersion = QCoreApplication::applicationVersion();
                window->close();
                return;
            }
        }
        QCoreApplication::exit(1); // no window: end the loop rather than hang
    });
}
Q_COREAPP_STARTUP_FUNCTION(OnApplicationCreated)

} // namespace

class TestStartProgram : public QObject {
    Q_OBJECT

private slots:
    void runsFromStartToExit() {
        int argc = 1;
        char name[] = "tavrel";
        char* argv[] = {name, nullptr};
        const int status = tavrel::StartProgram(argc, argv);

        QCOMPARE(status, 0);
        QVERIFY2(!g_seen.tableExistedAtSetUp, "the table is created after the toolkit");
        QVERIFY2(g_seen.tableExistedWhileWindowBuilt,
                 "the table is created before the window's controls are made");
        QCOMPARE(g_seen.tableWhileWindowBuilt, kEmptyTable);
        QCOMPARE(g_seen.tableAtFirstShow, kFilledTable);
        QCOMPARE(g_seen.tableInLoop, kFilledTable);
        QVERIFY(g_seen.windowShown);
        QCOMPARE(g_seen.resultAtStart, QString());
        QCOMPARE(g_seen.outerSize, QSize(407, 387));
        // The version the program gives Qt is the project's (CMakeLists.txt).
        QCOMPARE(g_seen.applicationVersion, QStringLiteral(TAVREL_PROJECT_VERSION));
        QCOMPARE(g_seen.postRoutineRuns, 1);
        QVERIFY2(g_seen.tableGoneAfterRelease, "the table is released at exit");
    }
};

QTEST_APPLESS_MAIN(TestStartProgram)
#include "test_start_program.moc"
