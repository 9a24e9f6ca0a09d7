#include "platform/win32/SystemLibrary.h"

#include <windows.h>

#include <string>

namespace platform::win32 {

SystemProcedure SystemFunction(const char* library, const char* name) {
    char folder[MAX_PATH];
    const UINT length = GetSystemDirectoryA(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return nullptr;
    // Its own imports are then looked for in the system folder first too.
    const HMODULE module =
        LoadLibraryExA((std::string(folder, length) + "\\" + library).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!module) return nullptr;
    return reinterpret_cast<SystemProcedure>(GetProcAddress(module, name));
}

}  // namespace platform::win32
