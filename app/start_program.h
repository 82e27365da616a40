// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tavrel {

// The program's start routine: chooses the window system (X11 through
// XWayland when a Wayland session offers it), sets up Qt, creates the
// colour table all zero, registers its release for the program's exit,
// creates the main window (whose created step wires it), shows it and runs
// the event loop until it is closed. Returns 0; without any display it
// prints one line to stderr and returns 1.
int StartProgram(int& argc, char** argv);

} // namespace tavrel
