#pragma once
#include <string>

namespace platform::win32 {

// The running program's full path (GetModuleFileNameA), read again with more
// room while the answer fills the buffer, as a truncated path would; empty
// when the system gives none.
std::string ModuleFileName();

}  // namespace platform::win32
