// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tavrel {

class MainWindow;

// The main window's created step, run before the event loop starts: fills
// the colour table and routes bands 2 to 5 to band 1's handler and colour
// items 2 to 13 to the first item's handler.
void WireMainWindow(MainWindow& window);

} // namespace tavrel
