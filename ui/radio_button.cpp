// SPDX-License-Identifier: GPL-3.0-or-later
#include "radio_button.h"

#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTextLayout>

namespace tavrel {

// The text comes back as it is when it is empty, when the style gives no room, or when it fits on
// one line. Otherwise it is broken into lines no wider than the room.
QString RadioButton::shownText() const {
    QStyleOptionButton option;
    initStyleOption(&option);
    // The room is the contents area that the style puts beside the circle, so lines are measured
    // against what is left after the indicator.
    const QRect room = style()->subElementRect(QStyle::SE_RadioButtonContents, &option, this);
    const QString line = text();
    if (line.isEmpty() || room.width() <= 0 ||
        fontMetrics().horizontalAdvance(line) <= room.width()) {
        return line;
    }
    QTextLayout layout(line, font());
    QTextOption wrapping;
    // This mode breaks between words where it can and anywhere else when it must, so Chinese text
    // without spaces still wraps.
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(wrapping);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine next = layout.createLine(); next.isValid(); next = layout.createLine()) {
        next.setLineWidth(room.width());
        // Trimming drops the spaces that are left at each break.
        lines << line.mid(next.textStart(), next.textLength()).trimmed();
    }
    layout.endLayout();
    return lines.join(QLatin1Char('\n'));
}

void RadioButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The broken lines are drawn in place of the button's own single-line text.
    option.text = shownText();
    painter.drawControl(QStyle::CE_RadioButton, option);
}

} // namespace tavrel
