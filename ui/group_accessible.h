// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>
#include <QList>

class QGroupBox;

namespace tavrel {

// The group box as assistive technology meets it: a grouping named by its
// title, whose children are found at a point the way the eye finds them,
// the top-most first. (The toolkit asks them bottom-most first, so the lead
// wire, lying under the resistor body, would answer for the middle of every
// band.)
// Its children are listed with each one after the siblings stacked over it
// that it overlaps, otherwise in the toolkit's order: the resistor body, with
// the bands, comes before the lead wire under it. A screen reader that finds
// the object under the pointer itself takes the first child in this order
// whose extents hold the point (Orca's mouse review does), and so reaches
// the band there, not the wire.
class GroupAccessible : public QAccessibleWidget {
public:
    explicit GroupAccessible(QGroupBox* group);

    QString text(QAccessible::Text t) const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

private:
    // The children in the toolkit's order, bottom-most first.
    QList<QAccessibleInterface*> Stacked() const;
    // The children in the order they are listed (see above).
    QList<QAccessibleInterface*> Listed() const;
};

} // namespace tavrel
