#include "resistor_body.h"

#include <QPainter>
#include <QPainterPath>

namespace tavrel {

ResistorBody::ResistorBody(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ResistorBody::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgb(kBodyColor));

    // The corners are quarters of an ellipse a fifth of the width wide and a
    // fifth of the height high (51 x 14 for the 256 x 72 body). The outline
    // is one pixel wide and lies wholly inside the rectangle: the pen runs
    // along pixel centres half a pixel in from each edge.
    const qreal ellipseWidth = width() / 5;
    const qreal ellipseHeight = height() / 5;
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(Qt::black);
    pen.setWidth(0); // cosmetic: one device pixel at any scale
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const QRectF outline = QRectF(rect()).adjusted(0, 0, -1, -1);
    painter.drawRoundedRect(outline, ellipseWidth / 2, ellipseHeight / 2, Qt::AbsoluteSize);
}

} // namespace tavrel
