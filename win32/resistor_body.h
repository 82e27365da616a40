// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The resistor body (外形框1): filled with the body colour, outlined with a
// one-pixel black rounded rectangle inside its edge; the parent of the
// bands.

#include <windows.h>

namespace tavrel::win32 {

void RegisterBodyClass(HINSTANCE instance);

} // namespace tavrel::win32
