#pragma once
// Finds on which server the application lies, from the universal form of the
// program's own path, and where, from the rep.ini file beside the program.
#include <string>

#include "nettest/DfsEntry.h"

namespace nettest {

class LocatorPlatform;

enum class LocateResult : int {
    Local = -1,         // not started from a network path
    Found = 0,          // server name found and rep.ini read
    NoDescription = 1,  // network path, but no rep.ini beside the program
    // network path, but the server's name in the universal form of the
    // program's folder is outside the ANSI code page: the attempts could not
    // name it (a folder below it the code page cannot name is no obstacle)
    UnnamedFolder = 2,
    // rep.ini read, but one of its values is outside the ANSI code page: the
    // attempts would name another file
    ValueOutsideCodePage = 3,
};

struct InstallationPaths {
    std::string ServerName;
    std::string ApplicationPath;  // [Dirs] Application, as the server sees it
    std::string BanksPath;        // [Dirs] Banques, reported only
    std::string ProgramFolder{};  // UnnamedFolder: the folder as the code page shows it
    // The DFS entry that holds the program's folder (an empty Path: none);
    // reported only: the attempts go to ServerName, as the application's own do.
    DfsEntry Namespace = {};
};

// Empties `paths` first; raises nothing on ordinary input.
LocateResult LocateInstallation(const LocatorPlatform& platform, InstallationPaths& paths);

}  // namespace nettest
