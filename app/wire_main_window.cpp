// SPDX-License-Identifier: GPL-3.0-or-later
#include "wire_main_window.h"

#include "band_box.h"
#include "band_color_table.h"
#include "main_window.h"

#include <QAction>

namespace tavrel {

void WireMainWindow(MainWindow& window) {
    FillBandColorTable();

    // One handler serves every band and one every colour item; each asks
    // for the control that really raised the event.
    for (int number = 2; number <= 5; ++number) {
        QObject::connect(window.band(number), &BandBox::leftPressed, &window,
                         &MainWindow::BandPressed);
    }
    for (int position = 2; position <= kBandColorCount; ++position) {
        QObject::connect(window.colorItem(position), &QAction::triggered, &window,
                         &MainWindow::ColorChosen, Qt::QueuedConnection);
    }
}

} // namespace tavrel
