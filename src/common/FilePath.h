#pragma once
// Where a Windows path splits into its folder and its file name.
#include <cstddef>
#include <string>
#include <string_view>

#include "common/LeadBytes.h"

namespace rtl {

// The bytes of the character that begins at `at`: 2 for a lead byte that a
// second byte follows, 1 otherwise.
inline std::size_t CharacterSize(std::string_view path, std::size_t at, const LeadBytes& leadBytes) {
    return leadBytes.Has(static_cast<unsigned char>(path[at])) && at + 1 < path.size() ? 2 : 1;
}

// The length of a path's folder part: up to and including its last "\", "/"
// or ":"; 0 when it has none. The second byte of a double-byte character is
// never a separator. Every rule that looks for a separator goes through it.
std::size_t FolderPartLength(std::string_view path, const LeadBytes& leadBytes = WorkstationLeadBytes());

// The file name of a path, without its folders ("C:\Appli\tests.exe" gives "tests.exe").
inline std::string_view FileNamePart(std::string_view path, const LeadBytes& leadBytes = WorkstationLeadBytes()) {
    return path.substr(FolderPartLength(path, leadBytes));
}

// Whether the path's last character is "\", not the second byte of a
// double-byte character ("\x95\x5C" is one character on code page 932).
bool EndsWithBackslash(std::string_view path, const LeadBytes& leadBytes = WorkstationLeadBytes());

// A module's path in the ordinary form: \\?\UNC\server\… → \\server\…,
// \\?\X:\… → X:\…, UNC\server\… → \\server\…; \\.\ stands for \\?\, and "UNC"
// is taken in any letter case.
std::string NormaliseModulePath(const std::string& path);

// The path with one "\" at its end, unless its last character is one.
std::string IncludeTrailingBackslash(const std::string& path, const LeadBytes& leadBytes = WorkstationLeadBytes());

}  // namespace rtl
