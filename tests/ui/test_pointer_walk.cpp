// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader finds under the pointer when it walks the accessible
// tree itself instead of asking the program's hit test, as Orca 43's mouse
// review does: the children in index order, the first visible one whose
// extents hold the point, and through one with children of its own only
// what its children give. Over every band, in both layouts, that walk must
// reach the band, never the lead wire or the body under it; the rest of the
// drawing keeps its names. What Orca itself says is checked in tests/orca;
// the toolkit's own hit test in test_keyboard_access.
// A screen reader that steps to the next or previous sibling asks a child
// for its index in its parent and then for the child at the index beside
// it, so every child's index must be its place in the list, in both
// layouts, or the step skips one child and repeats another.

#include "window_fixture.h"

#include <QAccessible>
#include <QGroupBox>
#include <QTest>

namespace {

QAccessibleInterface* WalkTo(QAccessibleInterface* iface, const QPoint& point) {
    if (iface == nullptr || iface->state().invisible || !iface->rect().contains(point)) {
        return nullptr;
    }
    if (iface->childCount() == 0) {
        return iface;
    }
    for (int i = 0; i < iface->childCount(); ++i) {
        if (QAccessibleInterface* found = WalkTo(iface->child(i), point)) {
            return found;
        }
    }
    return nullptr;
}

// "分组框1 › 引线 (LeadWire)": where an interface sits in the tree.
QString Describe(QAccessibleInterface* iface) {
    QStringList path;
    for (QAccessibleInterface* at = iface; at != nullptr; at = at->parent()) {
        const QString name = at->text(QAccessible::Name);
        const QString object = at->object() != nullptr ? at->object()->objectName() : QString();
        path.prepend(name.isEmpty() ? object : name);
        if (at->object() != nullptr && at->object()->isWidgetType() &&
            static_cast<QWidget*>(at->object())->isWindow()) {
            break;
        }
    }
    return path.join(QStringLiteral(" › "));
}

// Every child's index as its parent tells it, asked the way a screen
// reader asks (through the child's own parent), against its place in the
// list; the disagreements, one line each.
QStringList IndexDisagreements(QAccessibleInterface* iface) {
    QStringList found;
    const int count = iface->childCount();
    for (int i = 0; i < count; ++i) {
        QAccessibleInterface* child = iface->child(i);
        if (child == nullptr) {
            found << QStringLiteral("%1: child %2 of %3 is missing")
                         .arg(Describe(iface))
                         .arg(i)
                         .arg(count);
            continue;
        }
        QAccessibleInterface* parent = child->parent();
        const int asked = parent != nullptr ? parent->indexOfChild(child) : -2;
        if (parent != iface || iface->indexOfChild(child) != i || asked != i) {
            found << QStringLiteral("%1: listed at %2, its parent %3 gives index %4")
                         .arg(Describe(child))
                         .arg(i)
                         .arg(parent == iface     ? QStringLiteral("(the lister)")
                              : parent != nullptr ? Describe(parent)
                                                  : QStringLiteral("(none)"))
                         .arg(asked);
        }
        found << IndexDisagreements(child);
    }
    return found;
}

} // namespace

class TestPointerWalk : public fixture::WindowTest {
    Q_OBJECT

private:
    QString NameFoundAt(const QPoint& inGroup) const {
        auto* group = m_window->findChild<QGroupBox*>("分组框1");
        QAccessibleInterface* found =
            WalkTo(QAccessible::queryAccessibleInterface(group), group->mapToGlobal(inGroup));
        return found != nullptr ? found->text(QAccessible::Name) : QStringLiteral("(nothing)");
    }

private slots:
    void init() {
        m_window = fixture::OpenWindow();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void cleanup() { fixture::CloseWindow(m_window); }

    // Places in the group box: the body at (39, 99), each band 25 × 70 at
    // (left, 1) in the body, the wire from y = 131 to 136.
    void walkFindsTheBandOverTheWire_data() {
        QTest::addColumn<int>("bands");
        QTest::addColumn<QPoint>("place");
        QTest::addColumn<QString>("heard");
        const struct {
            int bands;
            int left;
            const char* name;
        } rows[] = {
            {5, 35, "第一环：棕色"},  {5, 75, "第二环：红色"},  {5, 115, "第三环：橙色"},
            {5, 155, "倍率环：黑色"}, {5, 195, "误差环：绿色"}, {4, 50, "第一环：棕色"},
            {4, 95, "第二环：红色"},  {4, 140, "倍率环：黑色"}, {4, 185, "误差环：绿色"},
        };
        for (const auto& row : rows) {
            const int x = 39 + row.left + 12;
            QTest::addRow("%d bands, middle of %s", row.bands, row.name)
                << row.bands << QPoint(x, 99 + 1 + 35) << QString::fromUtf8(row.name);
            QTest::addRow("%d bands, 15 px below the top of %s", row.bands, row.name)
                << row.bands << QPoint(x, 99 + 1 + 15) << QString::fromUtf8(row.name);
        }
        QTest::addRow("5 bands, the wire left of the body") << 5 << QPoint(25, 134) << "引线";
        QTest::addRow("5 bands, the wire right of the body") << 5 << QPoint(305, 134) << "引线";
        QTest::addRow("4 bands, the wire where band 3 stood")
            << 4 << QPoint(39 + 115 + 12, 134) << "引线";
        QTest::addRow("5 bands, the label above the body")
            << 5 << QPoint(100, 80) << "点击选择电阻颜色：";
    }
    void walkFindsTheBandOverTheWire() {
        QFETCH(int, bands);
        QFETCH(QPoint, place);
        QFETCH(QString, heard);
        if (bands == 4) {
            radio(1)->click();
            QTRY_VERIFY(band(3)->isHidden());
        }
        QCOMPARE(NameFoundAt(place), heard);
    }

    // Layouts as the radio buttons 四环 and 五环 leave them.
    void indexOfEveryChildIsItsPlace_data() {
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<int>("bands");
        QTest::newRow("five bands, as the window opens") << QList<int>{} << 5;
        QTest::newRow("four bands") << QList<int>{1} << 4;
        QTest::newRow("five bands again after four") << QList<int>{1, 2} << 5;
    }
    void indexOfEveryChildIsItsPlace() {
        QFETCH(QList<int>, clicks);
        QFETCH(int, bands);
        for (int n : clicks) {
            radio(n)->click();
        }
        QTRY_COMPARE(band(3)->isHidden(), bands == 4);
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(m_window.get());
        const QStringList disagreements = IndexDisagreements(window);
        QVERIFY2(disagreements.isEmpty(), qPrintable(disagreements.join(QLatin1Char('\n'))));
        // The group box lists what it holds; a tree that lost it would agree trivially.
        auto* group = m_window->findChild<QGroupBox*>("分组框1");
        QVERIFY(QAccessible::queryAccessibleInterface(group)->childCount() >= 3);
    }
};

QTEST_MAIN(TestPointerWalk)
#include "test_pointer_walk.moc"
