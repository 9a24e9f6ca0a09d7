#include "platform/win32/DllSearch.h"

#include <windows.h>

namespace platform::win32 {

void RemoveCurrentDirectoryFromDllSearch() {
    // An empty folder replaces the current directory in the search order; the
    // program's folder, the system folders and PATH stay.
    SetDllDirectoryA("");
}

namespace {

struct RemovedBeforeOtherInitialisers {
    RemovedBeforeOtherInitialisers() { RemoveCurrentDirectoryFromDllSearch(); }
};

// The order of initialisers across files is otherwise unspecified: this one
// goes in the library group (MSVC) or the first priority (GCC, clang), which
// run before the program's ordinary ones.
#if defined(_MSC_VER)
#pragma warning(suppress : 4073)  // initialisers in the library segment: meant
#pragma init_seg(lib)
const RemovedBeforeOtherInitialisers removedBeforeOtherInitialisers;
#else
__attribute__((init_priority(101))) const RemovedBeforeOtherInitialisers removedBeforeOtherInitialisers;
#endif

}  // namespace
}  // namespace platform::win32
