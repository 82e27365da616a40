// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The lead wire (标签1): rows of grey to white to grey, no text.

#include <windows.h>

namespace tavrel::win32 {

void RegisterLeadWireClass(HINSTANCE instance);

} // namespace tavrel::win32
