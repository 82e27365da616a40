#include "lead_wire.h"

#include <QPainter>

#include <array>

namespace tavrel {

LeadWire::LeadWire(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QColor LeadWire::RowColor(int y, int height) {
    constexpr std::array<int, 3> stops = {128, 255, 128};
    const int segment = height / 2;
    if (segment <= 0) {
        return QColor(stops[0], stops[0], stops[0]);
    }
    const int k = y / segment;
    if (k >= 2) {
        return QColor(stops[2], stops[2], stops[2]);
    }
    const double f = static_cast<double>(y % segment) / segment;
    const int level = stops[k] + static_cast<int>(f * (stops[k + 1] - stops[k]));
    return QColor(level, level, level);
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
