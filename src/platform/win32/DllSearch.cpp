#include "platform/win32/DllSearch.h"

#include <windows.h>

namespace platform::win32 {
namespace {

// Not in every kernel32 (Windows 7 without update KB2533623, older systems):
// looked up at run time.
using SetDefaultDllDirectoriesFunction = BOOL(WINAPI*)(DWORD);
using AddDllDirectoryFunction = void*(WINAPI*)(const wchar_t*);
using SetDllDirectoryFunction = BOOL(WINAPI*)(const char*);

constexpr DWORD kSearchDefaultDirs = 0x00001000;  // LOAD_LIBRARY_SEARCH_DEFAULT_DIRS

template <typename Function>
Function KernelFunction(const char* name) {
    const HMODULE kernel = GetModuleHandleA("kernel32.dll");  // always loaded: nothing to free
    return kernel ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(kernel, name))) : nullptr;
}

std::string PathVariable() {
    const DWORD size = GetEnvironmentVariableA("PATH", nullptr, 0);
    if (size == 0) return {};
    std::string value(size, '\0');
    value.resize(GetEnvironmentVariableA("PATH", value.data(), size));
    return value;
}

bool IsFolder(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// AddDllDirectory takes only a wide path: the ANSI folder name, converted.
std::wstring Wide(const std::string& text) {
    const int length = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    if (length <= 0) return {};
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide.data(), length);
    wide.resize(static_cast<std::size_t>(length) - 1);
    return wide;
}

}  // namespace

void RemoveCurrentDirectoryFromDllSearch() {
    const auto setDefault = KernelFunction<SetDefaultDllDirectoriesFunction>("SetDefaultDllDirectories");
    const auto addDirectory = KernelFunction<AddDllDirectoryFunction>("AddDllDirectory");
    if (setDefault && addDirectory && setDefault(kSearchDefaultDirs)) {
        // The default folders leave PATH out: its absolute folders come back one by one.
        for (const std::string& folder : AbsoluteFoldersOfPath(PathVariable())) {
            if (!IsFolder(folder)) continue;
            const std::wstring wide = Wide(folder);
            if (!wide.empty()) addDirectory(wide.c_str());
        }
        return;
    }
    if (const auto setDllDirectory = KernelFunction<SetDllDirectoryFunction>("SetDllDirectoryA"))
        setDllDirectory("");
}

}  // namespace platform::win32
