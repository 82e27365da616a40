// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tavrel {

// Makes the window's own kinds of control known to assistive technology:
// the bands as push buttons, the group box with a hit test that follows the
// stacking and its children listed with the bands before the lead wire under
// them, and the credits with their text and links. Safe to call more than
// once; takes effect for controls not yet asked about.
void InstallAccessibleInterfaces();

} // namespace tavrel
