#pragma once

#include <QAccessibleWidget>

class QGroupBox;

namespace tavrel {

// The group box as assistive technology meets it: a grouping named by its
// title, whose children are found at a point the way the eye finds them,
// the top-most first. (The toolkit asks them bottom-most first, so the lead
// wire, lying under the resistor body, would answer for the middle of every
// band.)
class GroupAccessible : public QAccessibleWidget {
public:
    explicit GroupAccessible(QGroupBox* group);

    QString text(QAccessible::Text t) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
};

} // namespace tavrel
