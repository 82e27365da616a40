#pragma once

#include <QProxyStyle>

namespace tavrel {

// The group box's look in the desktop's own style, but with its caption at
// the top left, where the window's design has it: some styles centre the
// caption over the frame, which would put it under the labels that sit in
// the group box's top left.
class GroupBoxStyle : public QProxyStyle {
    Q_OBJECT

public:
    // How far the caption stands in from the group box's left edge, as the
    // toolkit's plain styles place it.
    static constexpr int kCaptionIndent = 8;

    using QProxyStyle::QProxyStyle;

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override;
};

} // namespace tavrel
