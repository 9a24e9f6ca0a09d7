#include "nettest/InstallationLocator.h"

#include "common/FilePath.h"
#include "nettest/LocatorPlatform.h"
#include "nettest/PathRules.h"

namespace nettest {
namespace {

// An INI value is read into the customary 2048-byte buffer: what lies beyond
// its first 2047 characters is never part of it, whatever the reader gave.
constexpr long long kLongestIniValue = 2047;

std::string IniValue(const IniFile& ini, const char* key) {
    return Copy(ini.ReadString("Dirs", key, ""), 1, kLongestIniValue);
}

struct ExpandedPath {
    std::string text;
    bool nameable;  // false: the text only shows the path (platform::ProgramPath)
};

ExpandedPath ExpandedProgramPath(const LocatorPlatform& platform) {
    const platform::ProgramPath program = platform.ModuleFileName();
    return {ExpandUniversalName(platform, rtl::NormaliseModulePath(program.path)), program.nameable};
}

// rep.ini in the program's folder, addressed through the universal path. The
// existence test and the reading each expand the program path afresh, so each
// sees the drive mapping as it is at that moment.
std::string DescriptionFile(const LocatorPlatform& platform) {
    return ExtractFilePath(platform, ExpandedProgramPath(platform).text) + "rep.ini";
}

}  // namespace

LocateResult LocateInstallation(const LocatorPlatform& platform, InstallationPaths& paths) {
    paths = {};

    const ExpandedPath expanded = ExpandedProgramPath(platform);
    std::string path = expanded.text;
    if (Pos("\\\\", path) == 0) return LocateResult::Local;
    // A file looked for under a path with "?" would be reported absent, where
    // it may well be.
    if (!expanded.nameable) paths.ProgramFolder = ExtractFilePath(platform, path);

    // \\SERVER\share\… : the server is what follows the first two characters,
    // up to the next backslash.
    path = Copy(path, 3, static_cast<long long>(path.size()));
    const auto backslash = static_cast<long long>(Pos("\\", path));
    paths.ServerName = Copy(path, 1, backslash - 1);
    if (!expanded.nameable) return LocateResult::UnnamedFolder;

    if (!platform.FileExists(DescriptionFile(platform))) return LocateResult::NoDescription;

    const auto ini = platform.OpenIniFile(DescriptionFile(platform));
    paths.ApplicationPath = IniValue(*ini, "Application");
    paths.BanksPath = IniValue(*ini, "Banques");
    return LocateResult::Found;
}

}  // namespace nettest
