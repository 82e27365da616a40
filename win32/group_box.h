// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The group box (分组框1): an etched frame with its caption at the top
// left, on the face colour for buttons, holding most of the window's
// controls. Their notifications and colour requests go on to the main
// window, which handles them all in one place.

#include <windows.h>

namespace tavrel::win32 {

void RegisterGroupBoxClass(HINSTANCE instance);

} // namespace tavrel::win32
