// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

namespace tavrel {

// The program's icon for its window's caption bar and taskbar button: the
// images of packaging/icons at 16, 24, 32, 48 and 256 pixels, compiled in as
// ready pixels (see ui/tools/embed_icon_pixels.cpp).
QIcon WindowIcon();

} // namespace tavrel
