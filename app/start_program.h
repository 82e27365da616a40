#pragma once

namespace tavrel {

// The program's start routine: sets up Qt, creates the colour table all
// zero, registers its release for the program's exit, creates the main
// window (whose created step wires it), shows it and runs the event loop
// until it is closed. Returns 0.
int StartProgram(int& argc, char** argv);

} // namespace tavrel
