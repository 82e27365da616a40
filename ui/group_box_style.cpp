// SPDX-License-Identifier: GPL-3.0-or-later
#include "group_box_style.h"

#include "credits_and_frame.h"

#include <QPainter>
#include <QStyleOptionGroupBox>
#include <qdrawutil.h>

namespace tavrel {

// Draws non-checkable group boxes itself and gives their part rectangles, leaving other controls
// and checkable boxes to the base style. Drawn filters the option, and Caption and Frame compute
// the rectangles that both subControlRect and drawComplexControl use, so the layout and the
// painting agree.
const QStyleOptionGroupBox* GroupBoxStyle::Drawn(const QStyleOptionComplex* option) {
    const auto* group = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    return group != nullptr && (group->subControls & SC_GroupBoxCheckBox) == 0 ? group : nullptr;
}

QRect GroupBoxStyle::Caption(const QStyleOptionGroupBox& group) {
    if (group.text.isEmpty()) {
        return {};
    }
    // Measured with the same mnemonic flag that drawItemText draws with, so the width matches the
    // drawn text.
    const QSize text = group.fontMetrics.size(Qt::TextShowMnemonic, group.text);
    return {group.rect.left() + design::kCaptionLeft, group.rect.top(), text.width(),
            group.fontMetrics.height()};
}

QRect GroupBoxStyle::Frame(const QStyleOptionGroupBox& group) {
    // With no caption, the frame starts at the box's top edge instead of lower down to run through
    // a caption line.
    const int top = group.text.isEmpty()
                        ? group.rect.top()
                        : group.rect.top() + design::FrameTop(group.fontMetrics.height());
    return QRect(QPoint(group.rect.left(), top), group.rect.bottomRight());
}

QRect GroupBoxStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                    SubControl part, const QWidget* widget) const {
    const QStyleOptionGroupBox* group = control == CC_GroupBox ? Drawn(option) : nullptr;
    if (group != nullptr) {
        switch (part) {
        case SC_GroupBoxLabel:
            return Caption(*group);
        case SC_GroupBoxFrame:
            return Frame(*group);
        case SC_GroupBoxContents:
            // Inset two pixels on each side inside the frame, so a 100 x 80 frame gives contents
            // of 96 x 76.
            return Frame(*group).adjusted(2, 2, -2, -2);
        default:
            break;
        }
    }
    return QProxyStyle::subControlRect(control, option, part, widget);
}

void GroupBoxStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                       QPainter* painter, const QWidget* widget) const {
    const QStyleOptionGroupBox* group = control == CC_GroupBox ? Drawn(option) : nullptr;
    if (group == nullptr) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const QBrush face = group->palette.brush(QPalette::Button);
    painter->save();
    painter->fillRect(group->rect, face);
    // Etched: a dark line with a light one just inside it, as a sunken
    // one-pixel shade rectangle draws it.
    qDrawShadeRect(painter, Frame(*group), group->palette, true, 1, 0);
    // A null rectangle means an empty caption, so nothing is drawn over the frame.
    const QRect caption = Caption(*group);
    if (!caption.isNull()) {
        // This must follow the frame: it repaints the face colour, widened by the gap on both
        // sides, over the top edge, which then stops short of the caption.
        painter->fillRect(caption.adjusted(-design::kCaptionGap, 0, design::kCaptionGap, 0), face);
        drawItemText(painter, caption, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic,
                     group->palette, (group->state & State_Enabled) != 0, group->text,
                     QPalette::WindowText);
    }
    painter->restore();
}

} // namespace tavrel
