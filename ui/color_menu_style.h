#pragma once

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

    static constexpr int kSwatchSize = 16;
    static constexpr int kColumnWidth = kSwatchSize + 6;
    static constexpr int kTextLeft = kSwatchSize + 11;
    static constexpr int kHighlightOpacity = 220;

    static constexpr QRgb kBackground = 0xFFF9F8F7;  // (249, 248, 247)
    static constexpr QRgb kColumnLeft = 0xFFE3EFFF;  // (227, 239, 255)
    static constexpr QRgb kColumnRight = 0xFF88AEE4; // (136, 174, 228)
    static constexpr QRgb kHighlight = 0xFFFFEEC2;   // (255, 238, 194)
    static constexpr QRgb kFrame = 0xFF000080;       // (0, 0, 128)
    static constexpr QRgb kInnerShadow = 0xFFCCBE9B; // (204, 190, 155)
    static constexpr QRgb kOuterShadow = 0xFFD6CBAF; // (214, 203, 175)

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
