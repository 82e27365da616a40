// SPDX-License-Identifier: GPL-3.0-or-later
#include "lead_wire.h"

#include "window_layout.h"

#include <QPainter>


namespace tavrel {

LeadWire::LeadWire(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QColor LeadWire::RowColor(int y, int height) {
    const design::Rgb row = design::LeadWireRow(y, height);
    return QColor(row.red, row.green, row.blue);
}

void LeadWire::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Rows are whole logical pixels; at a fractional scale each row's
    // device span is filled edge to edge so no seam shows between rows.
    for (int y = 0; y < height(); ++y) {
        painter.fillRect(QRect(0, y, width(), 1), RowColor(y, height()));
    }
}

} // namespace tavrel
