#include "platform/win32/DllSearch.h"

#include <windows.h>

namespace platform::win32 {

void RemoveCurrentDirectoryFromDllSearch() {
    // An empty folder replaces the current directory in the search order; the
    // program's folder, the system folders and PATH stay.
    SetDllDirectoryA("");
}

}  // namespace platform::win32
