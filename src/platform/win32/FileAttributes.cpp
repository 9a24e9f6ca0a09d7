#include "platform/win32/FileAttributes.h"

#include <windows.h>

namespace platform::win32 {
namespace {

// Whether the attributes are those of an existing entry of that kind.
bool Is(DWORD attributes, bool folder) {
    return attributes != INVALID_FILE_ATTRIBUTES && ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) == folder;
}

}  // namespace

bool IsFile(const std::string& path) { return Is(GetFileAttributesA(path.c_str()), false); }
bool IsFile(const std::wstring& path) { return Is(GetFileAttributesW(path.c_str()), false); }
bool IsFolder(const std::string& path) { return Is(GetFileAttributesA(path.c_str()), true); }
bool IsFolder(const std::wstring& path) { return Is(GetFileAttributesW(path.c_str()), true); }

}  // namespace platform::win32
