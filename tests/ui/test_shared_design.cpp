// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt window's definition (main_window.ui) holds the places and texts
// of the controls a second time, beside the design that the Windows window
// is built from. Both windows must show the same: this test holds the one
// to the other, control by control.

#include "main_window.h"
#include "menu_look.h"
#include "window_layout.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTest>

using namespace tavrel;

namespace {

// The text is built from pointer and length, so a view that is not NUL-terminated is still read
// correctly.
QString Utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The design's place maps onto QRect's (x, y, width, height) constructor field for field.
QRect Rect(const design::Place& place) {
    return {place.left, place.top, place.width, place.height};
}

// The text a control shows, where it shows one.
QString ShownText(const QWidget* control) {
    // The group box is tried before the label and the button. Any other kind of control gives an
    // empty string, so it passes only if its design text is empty.
    if (const auto* group = qobject_cast<const QGroupBox*>(control)) {
        return group->title();
    }
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        return label->text();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
        return button->text();
    }
    return {};
}

} // namespace

class TestSharedDesign : public QObject {
    Q_OBJECT

private slots:
    // Each control in the design becomes one data row, named after the control, so a failure names
    // the control whose place or text differs.
    void controlsStandWhereTheDesignPutsThem_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QString>("text");
        for (const design::ControlDesign& control : design::kControls) {
            QTest::newRow(std::string(control.name).c_str())
                << Utf8(control.name) << Rect(control.place) << Utf8(control.text);
        }
    }

    // A fresh window is built for each row and never shown. The control is found by its object
    // name, and `geometry()` is compared as it stands relative to its parent.
    void controlsStandWhereTheDesignPutsThem() {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        QFETCH(QString, text);
        MainWindow window;
        const auto* control = window.findChild<QWidget*>(name);
        QVERIFY2(control != nullptr, qPrintable(name + QStringLiteral(" is missing")));
        QCOMPARE(control->geometry(), place);
        QCOMPARE(ShownText(control), text);
    }

    void captionAndBandsAsDesigned() {
        MainWindow window;
        QCOMPARE(window.windowTitle(), Utf8(design::kCaption));
        // Band numbers run from 1 to 5 while the design arrays start at 0, so each lookup uses
        // `number - 1`.
        for (int number = 1; number <= 5; ++number) {
            const QRect expected(design::kFiveBandLefts[number - 1], design::kBandTop,
                                 design::kBandWidth, design::kBandHeight);
            QCOMPARE(window.band(number)->geometry(), expected);
            QCOMPARE(window.band(number)->objectName(), Utf8(design::kBandNames[number - 1]));
        }
    }

    void colourItemsAsDesigned() {
        MainWindow window;
        QCOMPARE(window.colorMenu()->title(), Utf8(design::kColourMenuCaption));
        const QList<QAction*> items = window.colorMenu()->actions();
        // The counts are compared first so the loop below never indexes past the design list. The
        // size is cast so both sides of QCOMPARE have the same type.
        QCOMPARE(items.size(), static_cast<qsizetype>(design::kColourItems.size()));
        for (int i = 0; i < items.size(); ++i) {
            QCOMPARE(items[i]->text(), Utf8(design::kColourItems[static_cast<std::size_t>(i)].name));
        }
    }
};

QTEST_MAIN(TestSharedDesign)
#include "test_shared_design.moc"
