// SPDX-License-Identifier: GPL-3.0-or-later
#include "resistor_body.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace tavrel {

ResistorBody::ResistorBody(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ResistorBody::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgb(kBodyColor));

    // The corners are quarters of an ellipse a fifth of the width wide and a
    // fifth of the height high (51 x 14 for the 256 x 72 body). The outline
    // is a ring inside the rectangle, filled as an area rather than stroked,
    // and laid out in device pixels: at a zoom such as 12/11 the body's
    // edges fall inside device pixels, and a ring one window pixel wide
    // would then cover two rows of device pixels on one side and one on the
    // other, with the corners' ends a row off the straight edges. Its outer
    // edge is the body's own edge as the fill above covers it, and the ring
    // is the same whole number of device pixels wide all round: as many as
    // fit in one window pixel, so that the bands, which start one window
    // pixel in, never cover part of it.
    const QTransform toDevice = painter.deviceTransform();
    // The device pixels whose centres lie inside the body, as the fill
    // covers them.
    const QRectF mapped = toDevice.mapRect(QRectF(rect()));
    const QRect device(QPoint(qRound(mapped.left()), qRound(mapped.top())),
                       QPoint(qRound(mapped.right()) - 1, qRound(mapped.bottom()) - 1));
    const qreal scale = std::sqrt(std::abs(toDevice.determinant()));
    const int thickness = std::max(1, static_cast<int>(std::floor(scale + 1e-3)));
    const int ellipseWidth = width() / 5; // whole pixels, rounded down
    const int ellipseHeight = height() / 5;
    const qreal rx = ellipseWidth / 2.0 * scale;
    const qreal ry = ellipseHeight / 2.0 * scale;
    const QRectF outer(device);
    QPainterPath ring;
    ring.setFillRule(Qt::OddEvenFill);
    ring.addRoundedRect(outer, rx, ry);
    ring.addRoundedRect(outer.adjusted(thickness, thickness, -thickness, -thickness),
                        rx - thickness, ry - thickness);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QTransform toLogical = toDevice.inverted();
    painter.fillPath(toLogical.map(ring), Qt::black);
    // Where the arcs run at a slant, the pixel centres inside a ring this
    // thin can miss a step from one row to the next; a hairline along the
    // ring's middle, one device pixel from dot to dot, closes such steps.
    const qreal middle = thickness / 2.0;
    QPainterPath centre;
    centre.addRoundedRect(outer.adjusted(middle, middle, -middle, -middle), rx - middle,
                          ry - middle);
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(toLogical.map(centre));
}

} // namespace tavrel
