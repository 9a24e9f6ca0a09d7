#pragma once
#include <string>

namespace platform::win32 {

// True only for a file that exists and can be examined; false for a folder.
bool IsFile(const std::string& path);

}  // namespace platform::win32
