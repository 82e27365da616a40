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

QAccessibleInterface* GroupAccessible::childAt(int x, int y) const {
    // Later siblings are stacked over earlier ones.
    for (int i = childCount() - 1; i >= 0; --i) {
        QAccessibleInterface* child = this->child(i);
        if (child != nullptr && child->isValid() && !child->state().invisible &&
            child->rect().contains(x, y)) {
            return child;
        }
    }
    return nullptr;
}

} // namespace tavrel
