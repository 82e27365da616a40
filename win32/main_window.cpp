#include "main_window.h"
#include <windows.h>
namespace tavrel::win32 {
int StartProgram() { return 0; }
}
