#include "common/FilePath.h"

#include "common/AsciiCase.h"

namespace rtl {

std::size_t FolderPartLength(std::string_view path, const LeadBytes& leadBytes) {
    std::size_t end = 0;
    for (std::size_t i = 0; i < path.size(); i += CharacterSize(path, i, leadBytes))
        if (path[i] == '\\' || path[i] == '/' || path[i] == ':') end = i + 1;
    return end;
}

std::size_t FindBackslash(std::string_view path, std::size_t from, const LeadBytes& leadBytes) {
    for (std::size_t i = from; i < path.size(); i += CharacterSize(path, i, leadBytes))
        if (path[i] == '\\') return i;
    return std::string_view::npos;
}

// A "\" is a character of its own: the byte after it begins the next one.
bool HoldsDoubleBackslash(std::string_view path, const LeadBytes& leadBytes) {
    for (std::size_t at = FindBackslash(path, 0, leadBytes); at != std::string_view::npos;
         at = FindBackslash(path, at + 1, leadBytes))
        if (at + 1 < path.size() && path[at + 1] == '\\') return true;
    return false;
}

bool EndsWithBackslash(std::string_view path, const LeadBytes& leadBytes) {
    return path.ends_with('\\') && FolderPartLength(path, leadBytes) == path.size();
}

std::string NormaliseModulePath(const std::string& path) {
    const std::string_view view(path);
    // \\?\ (no parsing) and \\.\ (device namespace) lead to the same files.
    if (view.starts_with("\\\\?\\") || view.starts_with("\\\\.\\")) {
        const std::string_view rest = view.substr(4);
        if (StartsWithIgnoringAsciiCase(rest, "UNC\\")) return "\\\\" + path.substr(8);
        if (rest.size() >= 2 && rest[1] == ':') return path.substr(4);
        return path;
    }
    if (StartsWithIgnoringAsciiCase(view, "UNC\\")) return "\\\\" + path.substr(4);
    return path;
}

std::string IncludeTrailingBackslash(const std::string& path, const LeadBytes& leadBytes) {
    return EndsWithBackslash(path, leadBytes) ? path : path + '\\';
}

}  // namespace rtl
