// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "color_items.h"
#include "menu_look.h"

#include <QProxyStyle>

namespace tavrel {

// Draws the items of the colour menu's pop-up. Each item, in this order:
// the background right of the swatch column; the 22-pixel swatch column as a
// left-to-right gradient; on the highlighted item the highlight blended over
// the whole item and a one-pixel frame along its edge; the text 27 pixels in;
// the 16 x 16 swatch centred in the column, raised by a pixel up and left with
// a two-pixel shadow on the highlighted item. Everything else is left to the
// base style.
class ColorMenuStyle : public QProxyStyle {
    Q_OBJECT

public:
    explicit ColorMenuStyle(QStyle* base = nullptr);

    // The design's metrics and colours, shared with the Windows window.
    static constexpr int kSwatchSize = design::kSwatchSize;
    static constexpr int kColumnWidth = design::kColumnWidth;
    static constexpr int kTextLeft = design::kTextLeft;
    static constexpr int kHighlightOpacity = design::kHighlightOpacity;

    static constexpr QRgb kBackground = ToQRgb(design::kItemBackground);
    static constexpr QRgb kColumnLeft = ToQRgb(design::kColumnLeft);
    static constexpr QRgb kColumnRight = ToQRgb(design::kColumnRight);
    static constexpr QRgb kHighlight = ToQRgb(design::kHighlight);
    static constexpr QRgb kFrame = ToQRgb(design::kHighlightFrame);
    static constexpr QRgb kInnerShadow = ToQRgb(design::kInnerShadow);
    static constexpr QRgb kOuterShadow = ToQRgb(design::kOuterShadow);

    // Column x (0 to 21) of the swatch column: the left colour in the first
    // column, the right colour in the last, linear between, to the nearest.
    static QRgb ColumnColor(int x, int width = kColumnWidth);
    // `under` with the highlight laid over it at opacity 220 of 255.
    static QRgb Highlighted(QRgb under);
    // The height of every item: the larger of the swatch and the font's
    // text height, plus 8.
    static int ItemHeight(const QFont& menuFont);

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget = nullptr) const override;
};

} // namespace tavrel
