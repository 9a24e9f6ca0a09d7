#pragma once
// The running program's path as the workstation's ANSI code page names it.
#include <string>

namespace platform {

struct ProgramPath {
    // The path as the system gives it (possibly in a \\?\ or UNC\ form), or
    // its short form where the code page holds only that.
    std::string path;
    // False when the code page holds neither: `path` then shows the path with
    // "?" for each letter the code page lacks, and names no file.
    bool nameable = true;
};

}  // namespace platform
