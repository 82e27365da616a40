// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QWidget>

namespace tavrel {

// The lead wire under the body: rows shading from grey at the edges to white
// in the middle.
class LeadWire : public QWidget {
    Q_OBJECT

public:
    explicit LeadWire(QWidget* parent = nullptr);

    // The colour of row y of a wire `height` pixels high: three stops (grey,
    // white, grey) over two segments of height / 2 rows, each channel
    // stepped as stop + f * (next - stop) with the product truncated.
    static QColor RowColor(int y, int height);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tavrel
