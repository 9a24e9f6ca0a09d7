#include "nettest/PathRules.h"

#include "common/AsciiCase.h"
#include "common/FilePath.h"
#include "nettest/LocatorPlatform.h"

namespace nettest {

std::string Copy(std::string_view text, long long start, long long count) {
    if (start < 1) start = 1;
    const auto size = static_cast<long long>(text.size());
    if (start > size || count <= 0) return {};
    return std::string(text.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(count)));
}

std::size_t Pos(std::string_view needle, std::string_view text) {
    const auto at = text.find(needle);
    return at == std::string_view::npos ? 0 : at + 1;
}

namespace {

// Windows 95 family: the first connected disk whose local name begins with the
// path's drive letter gives the remote name.
std::string UniversalNameByEnumeration(const LocatorPlatform& platform, const std::string& path) {
    if (path.size() < 3 || path[2] != '\\') return path;
    const auto disks = platform.ConnectedDisks();
    if (!disks) return path;
    for (const auto& disk : *disks)
        if (!disk.LocalName.empty() && rtl::UpperAscii(disk.LocalName[0]) == rtl::UpperAscii(path[0]))
            return disk.RemoteName + path.substr(2);
    return path;
}

// Later Windows: the network provider's universal name, and where it has none
// to give (Wine does not implement it), the drive's connection plus the rest.
std::string UniversalNameByProvider(const LocatorPlatform& platform, const std::string& path) {
    if (auto universal = platform.UniversalName(path)) return *universal;
    if (auto connection = platform.DriveConnection(path.substr(0, 2))) return *connection + path.substr(2);
    return path;
}

}  // namespace

std::string ExpandUniversalName(const LocatorPlatform& platform, const std::string& path) {
    const std::string full = platform.FullPathName(path);
    if (full.size() < 3 || full[1] != ':' || !rtl::IsAsciiLetter(full[0])) return full;
    return platform.IsWindows95Family() ? UniversalNameByEnumeration(platform, full)
                                        : UniversalNameByProvider(platform, full);
}

std::string ExtractFilePath(const LocatorPlatform& platform, const std::string& path) {
    return path.substr(0, rtl::FolderPartLength(path, platform.CodePageLeadBytes()));
}

}  // namespace nettest
