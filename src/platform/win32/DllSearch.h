#pragma once
// The libraries the program loads by name (the database client) must not be
// taken from the current directory, which may be any folder; the program's
// own folder, the system folders and the folders of PATH stay in the search.
#include <string>
#include <string_view>
#include <vector>

namespace platform::win32 {

// Where the system allows it (SetDefaultDllDirectories), searches the default
// folders plus each absolute, existing folder of PATH; elsewhere only drops
// the current directory (SetDllDirectoryA("")).
void RemoveCurrentDirectoryFromDllSearch();

// The folders of a PATH value that name a place on their own: "C:\..." or
// "\\server\share\...", quotes and blanks around them removed; relative and
// drive-relative entries ("bin", "C:bin", "\bin") are left out.
inline std::vector<std::string> AbsoluteFoldersOfPath(std::string_view path) {
    std::vector<std::string> folders;
    while (!path.empty()) {
        const auto end = path.find(';');
        std::string_view entry = path.substr(0, end);
        path = end == std::string_view::npos ? std::string_view{} : path.substr(end + 1);

        while (!entry.empty() && (entry.front() == ' ' || entry.front() == '"')) entry.remove_prefix(1);
        while (!entry.empty() && (entry.back() == ' ' || entry.back() == '"')) entry.remove_suffix(1);
        const bool isLetter = !entry.empty() && ((entry[0] >= 'A' && entry[0] <= 'Z') || (entry[0] >= 'a' && entry[0] <= 'z'));
        const bool drivePath = entry.size() >= 3 && isLetter && entry[1] == ':' && (entry[2] == '\\' || entry[2] == '/');
        const bool uncPath = entry.size() >= 3 && entry[0] == '\\' && entry[1] == '\\' && entry[2] != '\\';
        if (drivePath || uncPath) folders.emplace_back(entry);
    }
    return folders;
}

}  // namespace platform::win32
