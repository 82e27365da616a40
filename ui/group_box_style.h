// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>

class QStyleOptionGroupBox;

namespace tavrel {

// The group box in the window's own look under every desktop style: the
// face colour for buttons inside, a one-pixel etched frame whose top edge
// runs through the middle of the caption's line, and the caption at the top
// left, interrupting that edge. The desktops' styles differ here in ways
// the design's places cannot meet: some fill the box a shade off the face
// colour, run the top edge below the caption, where the labels at the box's
// top cut through it, or centre the caption. The frame's two lines take the
// theme's dark and light shades, so a dark or high-contrast theme colours
// them as it colours the rest of the window.
class GroupBoxStyle : public QProxyStyle {
    Q_OBJECT

public:
    using QProxyStyle::QProxyStyle;

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override;

private:
    // The group boxes drawn here: all but a checkable one, which keeps the
    // style's own look (the window has none).
    static const QStyleOptionGroupBox* Drawn(const QStyleOptionComplex* option);
    // The caption's text, at the top left; empty without a caption.
    static QRect Caption(const QStyleOptionGroupBox& group);
    // The frame, its top edge through the middle of the caption's line.
    static QRect Frame(const QStyleOptionGroupBox& group);
};

} // namespace tavrel
