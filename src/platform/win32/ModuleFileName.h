#pragma once
#include <string>

#include "platform/ProgramPath.h"
#include "platform/win32/ShownPaths.h"

namespace platform::win32 {

// The full path of a module of this process (an HMODULE), or of the running
// program when null (GetModuleFileNameA), read again with more room while the
// answer fills the buffer, as a truncated path would; empty when the system
// gives none.
std::string ModuleFileName(void* module = nullptr);

// The running program's path in the ANSI code page, for naming the files
// beside it. GetModuleFileNameA writes "?" for each letter of the path that the
// code page lacks (\\SRV\Bureaux\Łódź on Windows-1252), which names another
// file or none: the path is read in UTF-16 (GetModuleFileNameW). Only its folder
// part decides: converted exactly, or else its short form (GetShortPathNameW)
// where the volume gives one that converts, the file name shown as the code
// page can. Otherwise the folder is shown, and handed to `shown`, through
// which the files below it are named in UTF-16.
ProgramPath ProgramPathInAnsi(ShownPaths& shown);

}  // namespace platform::win32
