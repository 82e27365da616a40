// SPDX-License-Identifier: GPL-3.0-or-later
#include "start_program.h"

#include <windows.h>

// The arguments go unused; StartProgram's result becomes the process's exit code.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    return tavrel::win32::StartProgram();
}
