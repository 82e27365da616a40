// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tavrel::win32 {

// The program's start: the colour table, its release at exit, the main
// window and the message loop. Returns 0 once the window has been closed,
// 1 if the window could not be made.
int StartProgram();

} // namespace tavrel::win32
