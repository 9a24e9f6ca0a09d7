#pragma once
// The running program's path as the workstation's ANSI code page names it.
#include <string>

namespace platform {

struct ProgramPath {
    // The path as the system gives it (possibly in a \\?\ or UNC\ form), or
    // its short form where the code page holds only that. Where the code page
    // holds the folder in neither form, it is shown with "?" for each letter
    // the code page lacks: "?" is reserved in file names, so that form names
    // no file of its own, and the platform names the files below it by their
    // UTF-16 form (the client, rep.ini, the universal name).
    std::string path;
};

}  // namespace platform
