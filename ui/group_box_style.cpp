#include "group_box_style.h"

#include <QStyleOptionGroupBox>

namespace tavrel {

QRect GroupBoxStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                    SubControl part, const QWidget* widget) const {
    QRect rect = QProxyStyle::subControlRect(control, option, part, widget);
    if (control != CC_GroupBox || option == nullptr ||
        (part != SC_GroupBoxLabel && part != SC_GroupBoxCheckBox)) {
        return rect;
    }
    // A style that starts the caption at the left keeps its own place; one
    // that puts it further in (centred) has it moved to the left, with the
    // check box, if any, before it as ever.
    const QRect label = QProxyStyle::subControlRect(control, option, SC_GroupBoxLabel, widget);
    const QRect box = QProxyStyle::subControlRect(control, option, SC_GroupBoxCheckBox, widget);
    const auto* group = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    const bool checkable = group != nullptr && (group->subControls & SC_GroupBoxCheckBox) != 0;
    const int start =
        checkable && box.isValid() ? std::min(box.left(), label.left()) : label.left();
    const int left = option->rect.left() + kCaptionIndent;
    if (start > left) {
        rect.translate(left - start, 0);
    }
    return rect;
}

} // namespace tavrel
