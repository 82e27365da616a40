// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>

class QStyleOptionGroupBox;

namespace tavrel {

// The group box's look in the desktop's own style, but with its caption at
// the top left, where the window's design has it: some styles centre the
// caption, or put it inside the frame, which would put it under the labels
// that sit in the group box's top left. Such a style still draws the frame;
// the caption is then drawn here, on the frame's top edge, as the toolkit's
// plain styles draw it.
class GroupBoxStyle : public QProxyStyle {
    Q_OBJECT

public:
    // How far the caption stands in from the group box's left edge, as the
    // toolkit's plain styles place it.
    static constexpr int kCaptionIndent = 8;

    using QProxyStyle::QProxyStyle;

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                         SubControl part, const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override;

private:
    // The caption's place when the style would put it elsewhere than the
    // top left; an empty rectangle when the style's own place is kept.
    QRect MovedCaption(const QStyleOptionGroupBox* group, const QWidget* widget) const;
};

} // namespace tavrel
