// SPDX-License-Identifier: GPL-3.0-or-later
#include "color_menu_style.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>

#include <algorithm>
#include <cmath>

namespace tavrel {
namespace {

// Fills the swatch column one device pixel column at a time, so that the
// gradient keeps its first and last colours at the column's edges and steps
// smoothly at any scale instead of stretching logical columns.
void FillColumn(QPainter* painter, const QRect& column, bool highlighted) {
    const qreal ratio = painter->device()->devicePixelRatioF();
    const QRectF logical = painter->transform().mapRect(QRectF(column));
    const int first = qRound(logical.left() * ratio);
    const int last = qRound(logical.right() * ratio); // one past the end
    const int count = std::max(1, last - first);
    painter->save();
    painter->resetTransform();
    for (int i = 0; i < count; ++i) {
        QRgb color = ColorMenuStyle::ColumnColor(i, count);
        if (highlighted) {
            color = ColorMenuStyle::Highlighted(color);
        }
        const QRectF strip((first + i) / ratio, logical.top(), 1 / ratio, logical.height());
        painter->fillRect(strip, QColor::fromRgb(color));
    }
    painter->restore();
}

} // namespace

ColorMenuStyle::ColorMenuStyle(QStyle* base)
    : QProxyStyle(base != nullptr ? base : QStyleFactory::create(QStringLiteral("Fusion"))) {}

QRgb ColorMenuStyle::ColumnColor(int x, int width) {
    return ToQRgb(design::ColumnColour(x, width));
}

QRgb ColorMenuStyle::Highlighted(QRgb under) {
    return ToQRgb(design::Highlighted(
        {static_cast<std::uint8_t>(qRed(under)), static_cast<std::uint8_t>(qGreen(under)),
         static_cast<std::uint8_t>(qBlue(under))}));
}

int ColorMenuStyle::ItemHeight(const QFont& menuFont) {
    return design::ItemHeight(QFontMetrics(menuFont).height());
}

void ColorMenuStyle::drawControl(ControlElement element, const QStyleOption* option,
                                 QPainter* painter, const QWidget* widget) const {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (element != CE_MenuItem || item == nullptr ||
        item->menuItemType != QStyleOptionMenuItem::Normal) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    const QRect r = item->rect;
    const bool highlighted = (item->state & State_Selected) != 0;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);

    // 1-3: background, swatch column, highlight and its frame.
    const QRect column(r.left(), r.top(), kColumnWidth, r.height());
    const QRect rest(r.left() + kColumnWidth, r.top(), r.width() - kColumnWidth, r.height());
    painter->fillRect(rest, QColor::fromRgb(highlighted ? Highlighted(kBackground) : kBackground));
    FillColumn(painter, column, highlighted);
    if (highlighted) {
        const QColor frame = QColor::fromRgb(kFrame);
        painter->fillRect(QRect(r.left(), r.top(), r.width(), 1), frame);
        painter->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), frame);
        painter->fillRect(QRect(r.left(), r.top(), 1, r.height()), frame);
        painter->fillRect(QRect(r.right(), r.top(), 1, r.height()), frame);
    }

    // 4: the text, in black whatever the state.
    painter->setFont(item->font);
    painter->setPen(Qt::black);
    const QRect textRect(r.left() + kTextLeft, r.top(), r.width() - kTextLeft, r.height());
    // Only the name: anything after a tab would be a shortcut's text.
    const QString text = item->text.section(QLatin1Char('\t'), 0, 0);
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);

    // 5: the swatch, raised with its shadow on the highlighted item.
    if (!item->icon.isNull()) {
        QRect swatch(r.left() + (kColumnWidth - kSwatchSize) / 2,
                     r.top() + (r.height() - kSwatchSize) / 2, kSwatchSize, kSwatchSize);
        if (highlighted) {
            // Inner shadow along the resting place's right and bottom edges,
            // the outer one a pixel further out.
            const QColor inner = QColor::fromRgb(kInnerShadow);
            const QColor outer = QColor::fromRgb(kOuterShadow);
            painter->fillRect(QRect(swatch.right(), swatch.top(), 1, kSwatchSize), inner);
            painter->fillRect(QRect(swatch.left(), swatch.bottom(), kSwatchSize, 1), inner);
            painter->fillRect(QRect(swatch.right() + 1, swatch.top() + 1, 1, kSwatchSize), outer);
            painter->fillRect(QRect(swatch.left() + 1, swatch.bottom() + 1, kSwatchSize, 1), outer);
            swatch.translate(-1, -1);
        }
        item->icon.paint(painter, swatch);
    }
    painter->restore();
}

QSize ColorMenuStyle::sizeFromContents(ContentsType type, const QStyleOption* option,
                                       const QSize& size, const QWidget* widget) const {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (type != CT_MenuItem || item == nullptr ||
        item->menuItemType != QStyleOptionMenuItem::Normal) {
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }
    const QFontMetrics metrics(item->font);
    const int textWidth = metrics.horizontalAdvance(item->text);
    return {design::ItemWidth(textWidth), ItemHeight(item->font)};
}

} // namespace tavrel
