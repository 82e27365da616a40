// SPDX-License-Identifier: GPL-3.0-or-later
#include "start_program.h"

// Hands the arguments to StartProgram and returns its status as the process's exit code.
int main(int argc, char** argv) {
    return tavrel::StartProgram(argc, argv);
}
