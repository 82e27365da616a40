// SPDX-License-Identifier: GPL-3.0-or-later
#include "group_box_style.h"

#include <QPainter>
#include <QStyleOptionGroupBox>

namespace tavrel {

QRect GroupBoxStyle::MovedCaption(const QStyleOptionGroupBox* group,
                                  const QWidget* widget) const {
    if (group == nullptr || group->text.isEmpty() ||
        (group->subControls & SC_GroupBoxCheckBox) != 0) {
        return {};
    }
    const QRect own = QProxyStyle::subControlRect(CC_GroupBox, group, SC_GroupBoxLabel, widget);
    const int left = group->rect.left() + kCaptionIndent;
    const int top = group->rect.top();
    if (own.left() <= left && own.top() <= top) {
        return {};
    }
    const QSize text = group->fontMetrics.size(Qt::TextShowMnemonic, group->text);
    return QRect(left, top, text.width() + 2, text.height());
}

QRect GroupBoxStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                    SubControl part, const QWidget* widget) const {
    if (control == CC_GroupBox && part == SC_GroupBoxLabel) {
        const QRect moved =
            MovedCaption(qstyleoption_cast<const QStyleOptionGroupBox*>(option), widget);
        if (!moved.isNull()) {
            return moved;
        }
    }
    return QProxyStyle::subControlRect(control, option, part, widget);
}

void GroupBoxStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                       QPainter* painter, const QWidget* widget) const {
    const auto* group = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    const QRect caption = control == CC_GroupBox ? MovedCaption(group, widget) : QRect();
    if (caption.isNull()) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // The style's frame, with the text kept in the option so that the frame
    // leaves the same room for it, but without the style's caption.
    QStyleOptionGroupBox frame(*group);
    frame.subControls &= ~SC_GroupBoxLabel;
    QProxyStyle::drawComplexControl(control, &frame, painter, widget);
    // The caption over the frame's top edge, on the group box's background.
    painter->save();
    painter->fillRect(caption.adjusted(-2, 0, 2, 0), group->palette.brush(QPalette::Window));
    drawItemText(painter, caption, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic,
                 group->palette, (group->state & State_Enabled) != 0, group->text,
                 QPalette::WindowText);
    painter->restore();
}

} // namespace tavrel
