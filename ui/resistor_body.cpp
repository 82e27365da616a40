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
    // is a one-pixel ring inside the rectangle, filled as an area rather than
    // stroked, so that at any scale it covers whole device pixels and stays
    // as thick as one logical pixel.
    const int ellipseWidth = width() / 5; // whole pixels, rounded down
    const int ellipseHeight = height() / 5;
    const qreal rx = ellipseWidth / 2.0;
    const qreal ry = ellipseHeight / 2.0;
    const QRectF outer(rect());
    QPainterPath ring;
    ring.setFillRule(Qt::OddEvenFill);
    ring.addRoundedRect(outer, rx, ry);
    ring.addRoundedRect(outer.adjusted(1, 1, -1, -1), rx - 1, ry - 1);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillPath(ring, Qt::black);
}

} // namespace tavrel
