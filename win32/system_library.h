// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Functions of Windows DLLs that most starts of the program never call: the
// annotation service for screen readers (ole32) and the default browser for
// the credits' link (shell32). Linking them would load those DLLs, and what
// they load in turn, into every start; looked up on first use, a start
// without a screen reader or a click on the link pays nothing for them.

#include <windows.h>

namespace tavrel::win32 {

// `name` of the DLL `dll` from the system folder only (never the program's
// own folder or the current one), or nullptr where either is missing.
template <typename Function>
Function* SystemFunction(const wchar_t* dll, const char* name) {
    HMODULE module = LoadLibraryExW(dll, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (module == nullptr) {
        return nullptr;
    }
    return reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

} // namespace tavrel::win32
