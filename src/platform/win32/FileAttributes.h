#pragma once
#include <string>

namespace platform::win32 {

// True only for a file that exists and can be examined; false for a folder.
bool IsFile(const std::string& path);
bool IsFile(const std::wstring& path);
// True only for a folder that exists.
bool IsFolder(const std::string& path);
bool IsFolder(const std::wstring& path);

}  // namespace platform::win32
