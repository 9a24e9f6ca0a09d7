#pragma once
#include <string>

#include "platform/ProgramPath.h"

namespace platform::win32 {

// The full path of a module of this process (an HMODULE), or of the running
// program when null (GetModuleFileNameA), read again with more room while the
// answer fills the buffer, as a truncated path would; empty when the system
// gives none.
std::string ModuleFileName(void* module = nullptr);

// The running program's path in the ANSI code page, for naming the files
// beside it. GetModuleFileNameA writes "?" for each letter of the path that the
// code page lacks (\\SRV\Bureaux\Łódź on Windows-1252), which names another
// file or none: the path is read in UTF-16 (GetModuleFileNameW), and where the
// code page does not hold it exactly, its short form (GetShortPathNameW) is
// taken when the volume gives one that it holds.
ProgramPath ProgramPathInAnsi();

}  // namespace platform::win32
