#pragma once
#include <string>

namespace platform::win32 {

// The full path of a module of this process (an HMODULE), or of the running
// program when null (GetModuleFileNameA), read again with more room while the
// answer fills the buffer, as a truncated path would; empty when the system
// gives none.
std::string ModuleFileName(void* module = nullptr);

}  // namespace platform::win32
