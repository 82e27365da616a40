// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tavrel {

// Zooms every window of the program, as a display scale does, by as much as
// the desktop's font is larger than its default (TextZoom): larger text
// without a cut character, with the drawing in proportion. Runs once the
// application object has read the desktop's font and before any window
// exists; at the default size it changes nothing.
void ZoomWithDesktopText();

} // namespace tavrel
