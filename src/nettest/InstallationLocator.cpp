#include "nettest/InstallationLocator.h"

#include <optional>

#include "common/FilePath.h"
#include "nettest/LocatorPlatform.h"
#include "nettest/PathRules.h"

namespace nettest {
namespace {

// An INI value is read into the customary 2048-byte buffer: what lies beyond
// its first 2047 characters is never part of it, whatever the reader gave.
constexpr long long kLongestIniValue = 2047;

// Nothing when the code page cannot hold the value: another text would go
// to the client.
std::optional<std::string> IniValue(const IniFile& ini, const char* key) {
    const auto value = ini.ReadString("Dirs", key, "");
    if (!value) return std::nullopt;
    return Copy(*value, 1, kLongestIniValue);
}

std::string ExpandedProgramPath(const LocatorPlatform& platform) {
    return ExpandUniversalName(platform, rtl::NormaliseModulePath(platform.ModuleFileName().path));
}

// rep.ini in the program's folder, addressed through the universal path. The
// existence test and the reading each expand the program path afresh, so each
// sees the drive mapping as it is at that moment.
std::string DescriptionFile(const LocatorPlatform& platform) {
    return ExtractFilePath(platform, ExpandedProgramPath(platform)) + "rep.ini";
}

// The DFS entry that holds the folder of a program started from \\server\share\…:
// the folder is asked for first, then each shorter path down to \\server\share
// (the shortest a namespace has, its root), for a client that knows its
// entries (roots and links) only by their own paths.
void FindNamespace(const LocatorPlatform& platform, std::string path, DfsEntry& entry) {
    if (path.rfind("\\\\", 0) != 0) return;
    const auto serverEnd = rtl::FindBackslash(path, 2, platform.CodePageLeadBytes());
    if (serverEnd == std::string::npos || serverEnd == 2) return;
    for (;;) {
        std::string parent = ExtractFilePath(platform, path);
        if (!parent.empty() && parent.back() == '\\') parent.pop_back();
        if (parent.size() >= path.size() || parent.size() <= serverEnd + 1) return;
        path.swap(parent);
        if (platform.DfsClientEntry(path, entry)) return;
    }
}

}  // namespace

LocateResult LocateInstallation(const LocatorPlatform& platform, InstallationPaths& paths) {
    paths = {};

    std::string path = ExpandedProgramPath(platform);
    if (!rtl::HoldsDoubleBackslash(path, platform.CodePageLeadBytes())) return LocateResult::Local;
    // A folder the code page cannot name is shown with "?", and the platform
    // names the files below it (and asks the DFS client) by its UTF-16 form.
    FindNamespace(platform, path, paths.Namespace);
    const std::string programFolder = ExtractFilePath(platform, path);

    // \\SERVER\share\… : the server is what follows the first two characters,
    // up to the next backslash.
    path = Copy(path, 3, static_cast<long long>(path.size()));
    const auto backslash = rtl::FindBackslash(path, 0, platform.CodePageLeadBytes());
    paths.ServerName = backslash == std::string::npos ? std::string() : path.substr(0, backslash);
    // "?" is no letter of any computer's name: one shown so would send the
    // attempts to another machine or none.
    if (paths.ServerName.find('?') != std::string::npos) {
        paths.ProgramFolder = programFolder;
        return LocateResult::UnnamedFolder;
    }

    if (!platform.FileExists(DescriptionFile(platform))) return LocateResult::NoDescription;

    const auto ini = platform.OpenIniFile(DescriptionFile(platform));
    const auto application = IniValue(*ini, "Application");
    const auto banks = IniValue(*ini, "Banques");
    if (!application || !banks) return LocateResult::ValueOutsideCodePage;
    paths.ApplicationPath = *application;
    paths.BanksPath = *banks;
    return LocateResult::Found;
}

}  // namespace nettest
