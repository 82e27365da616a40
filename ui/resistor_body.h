// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "color_items.h"
#include "window_layout.h"

#include <QWidget>

namespace tavrel {

// The resistor's body: a pale fill with a thin black rounded outline. The
// bands are its children and are drawn over it.
class ResistorBody : public QWidget {
    Q_OBJECT

public:
    explicit ResistorBody(QWidget* parent = nullptr);

    static constexpr QRgb kBodyColor = ToQRgb(design::kBodyColour);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tavrel
