#include "common/FilePath.h"

namespace rtl {

std::size_t FolderPartLength(std::string_view path, const LeadBytes& leadBytes) {
    std::size_t end = 0;
    for (std::size_t i = 0; i < path.size(); i += CharacterSize(path, i, leadBytes))
        if (path[i] == '\\' || path[i] == '/' || path[i] == ':') end = i + 1;
    return end;
}

bool EndsWithBackslash(std::string_view path, const LeadBytes& leadBytes) {
    return path.ends_with('\\') && FolderPartLength(path, leadBytes) == path.size();
}

std::string IncludeTrailingBackslash(const std::string& path, const LeadBytes& leadBytes) {
    return EndsWithBackslash(path, leadBytes) ? path : path + '\\';
}

}  // namespace rtl
