// SPDX-License-Identifier: GPL-3.0-or-later
#include "group_accessible.h"

#include <QGroupBox>

namespace tavrel {

GroupAccessible::GroupAccessible(QGroupBox* group)
    : QAccessibleWidget(group, QAccessible::Grouping) {}

QString GroupAccessible::text(QAccessible::Text t) const {
    QString text = QAccessibleWidget::text(t);
    if (t == QAccessible::Name && text.isEmpty()) {
        text = static_cast<QGroupBox*>(widget())->title();
    }
    return text;
}

QList<QAccessibleInterface*> GroupAccessible::Stacked() const {
    QList<QAccessibleInterface*> children;
    const int count = QAccessibleWidget::childCount();
    children.reserve(count);
    for (int i = 0; i < count; ++i) {
        children.append(QAccessibleWidget::child(i));
    }
    return children;
}

QList<QAccessibleInterface*> GroupAccessible::Listed() const {
    // Places in the group box, not on the screen: the order is the same
    // before the window shows, and for hidden children.
    const auto place = [](const QAccessibleInterface* child) {
        const auto* w = child != nullptr ? qobject_cast<const QWidget*>(child->object()) : nullptr;
        return w != nullptr ? w->geometry() : QRect();
    };
    QList<QAccessibleInterface*> left = Stacked();
    QList<QAccessibleInterface*> listed;
    listed.reserve(left.size());
    while (!left.isEmpty()) {
        // The first child that no child stacked over it still overlaps; the
        // top-most one always qualifies.
        qsizetype next = 0;
        for (; next < left.size() - 1; ++next) {
            const QRect own = place(left[next]);
            bool covered = false;
            for (qsizetype over = next + 1; over < left.size() && !covered; ++over) {
                covered = own.intersects(place(left[over]));
            }
            if (!covered) {
                break;
            }
        }
        listed.append(left.takeAt(next));
    }
    return listed;
}

QAccessibleInterface* GroupAccessible::child(int index) const {
    const QList<QAccessibleInterface*> listed = Listed();
    return index >= 0 && index < listed.size() ? listed[index] : nullptr;
}

int GroupAccessible::indexOfChild(const QAccessibleInterface* child) const {
    return static_cast<int>(Listed().indexOf(child));
}

QAccessibleInterface* GroupAccessible::childAt(int x, int y) const {
    // Later siblings are stacked over earlier ones.
    const QList<QAccessibleInterface*> stacked = Stacked();
    for (auto it = stacked.crbegin(); it != stacked.crend(); ++it) {
        QAccessibleInterface* child = *it;
        if (child != nullptr && child->isValid() && !child->state().invisible &&
            child->rect().contains(x, y)) {
            return child;
        }
    }
    return nullptr;
}

} // namespace tavrel
