#pragma once
namespace tavrel::win32 {
int StartProgram();
}
