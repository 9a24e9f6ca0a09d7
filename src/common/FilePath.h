#pragma once
// Where a Windows path splits into its folder and its file name.
#include <cstddef>
#include <string>
#include <string_view>

#include "common/LeadBytes.h"

namespace rtl {

// Every rule below that looks for a separator steps through the path a
// character at a time (CharacterSize, LeadBytes.h): the second byte of a
// double-byte character is never a separator.

// The length of a path's folder part: up to and including its last "\", "/"
// or ":"; 0 when it has none.
std::size_t FolderPartLength(std::string_view path, const LeadBytes& leadBytes = WorkstationLeadBytes());

// Where the first "\" at or after `from` (the first byte of a character)
// lies; npos when there is none.
std::size_t FindBackslash(std::string_view path, std::size_t from, const LeadBytes& leadBytes = WorkstationLeadBytes());

// Whether two "\" follow each other anywhere in the path (a universal name
// begins with them).
bool HoldsDoubleBackslash(std::string_view path, const LeadBytes& leadBytes = WorkstationLeadBytes());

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
