#include "nettest/PathRules.h"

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

// Whether `text` begins with `prefix`, ASCII letters compared without regard to case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(text[i]) != lower(prefix[i])) return false;
    }
    return true;
}

}  // namespace

std::string NormaliseModulePath(const std::string& path) {
    const std::string_view view(path);
    // \\?\ (no parsing) and \\.\ (device namespace) lead to the same files.
    if (view.starts_with("\\\\?\\") || view.starts_with("\\\\.\\")) {
        const std::string_view rest = view.substr(4);
        if (StartsWithNoCase(rest, "UNC\\")) return "\\\\" + path.substr(8);
        if (rest.size() >= 2 && rest[1] == ':') return path.substr(4);
        return path;
    }
    if (StartsWithNoCase(view, "UNC\\")) return "\\\\" + path.substr(4);
    return path;
}

namespace {

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Windows 95 family: the first connected disk whose local name begins with the
// path's drive letter gives the remote name.
std::string UniversalNameByEnumeration(const LocatorPlatform& platform, const std::string& path) {
    if (path.size() < 3 || path[2] != '\\') return path;
    const auto disks = platform.ConnectedDisks();
    if (!disks) return path;
    for (const auto& disk : *disks)
        if (!disk.LocalName.empty() && UpperAscii(disk.LocalName[0]) == UpperAscii(path[0]))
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
    if (full.size() < 3 || full[1] != ':' || !IsAsciiLetter(full[0])) return full;
    return platform.IsWindows95Family() ? UniversalNameByEnumeration(platform, full)
                                        : UniversalNameByProvider(platform, full);
}

std::string ExtractFilePath(const LocatorPlatform& platform, const std::string& path) {
    std::size_t end = 0;  // length of the directory part
    for (std::size_t i = 0; i < path.size(); ++i) {
        const auto byte = static_cast<unsigned char>(path[i]);
        if (platform.IsLeadByte(byte) && i + 1 < path.size()) {
            ++i;  // the trail byte is never a separator
            continue;
        }
        if (byte == '\\' || byte == ':') end = i + 1;
    }
    return path.substr(0, end);
}

std::string IncludeTrailingBackslash(const std::string& path) {
    return (!path.empty() && path.back() == '\\') ? path : path + '\\';
}

}  // namespace nettest
