// The program's frame, from start to exit: the colour table is empty until the
// window has been created, filled before the event loop runs, and released
// once the program ends; closing the window ends the loop with status 0.

#include "band_color_table.h"
#include "main_window.h"
#include "start_program.h"

#include <QApplication>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

namespace {

struct Observed {
    bool tableExistedAtSetUp = true;
    QList<tavrel::BandColor> tableInLoop;
    bool windowShown = false;
    QString resultAtStart = QStringLiteral("not read");
    QSize outerSize;
    bool tableGoneAfterRelease = false;
    int postRoutineRuns = 0;
};
Observed g_seen;

void AfterRelease() {
    ++g_seen.postRoutineRuns;
    g_seen.tableGoneAfterRelease = !tavrel::BandColorTableExists();
}

// Runs as soon as the application object exists: before the table is
// created, and before the window.
void OnApplicationCreated() {
    g_seen.tableExistedAtSetUp = tavrel::BandColorTableExists();
    // Post routines run last-registered first, so this one runs after the
    // program's own release.
    qAddPostRoutine(AfterRelease);
    QTimer::singleShot(0, [] {
        for (int p = 1; p <= tavrel::kBandColorCount; ++p) {
            g_seen.tableInLoop << tavrel::BandColorAt(p);
        }
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* window = qobject_cast<tavrel::MainWindow*>(w)) {
                g_seen.windowShown = window->isVisible();
                g_seen.resultAtStart = window->findChild<QTextEdit*>("编辑框1")->toPlainText();
                g_seen.outerSize = window->frameGeometry().size();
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
        QCOMPARE(g_seen.tableInLoop.size(), tavrel::kBandColorCount);
        for (int p = 1; p <= tavrel::kBandColorCount; ++p) {
            QCOMPARE(g_seen.tableInLoop[p - 1], tavrel::kStandardBandColors[p - 1]);
        }
        QVERIFY(g_seen.windowShown);
        QCOMPARE(g_seen.resultAtStart, QString());
        QCOMPARE(g_seen.outerSize, QSize(407, 387));
        QCOMPARE(g_seen.postRoutineRuns, 1);
        QVERIFY2(g_seen.tableGoneAfterRelease, "the table is released at exit");
    }
};

QTEST_APPLESS_MAIN(TestStartProgram)
#include "test_start_program.moc"
