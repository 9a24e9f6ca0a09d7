#include "platform/win32/ModuleFileName.h"

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/GrowingBuffer.h"
#include "common/FilePath.h"
#include "platform/win32/ExactAnsi.h"

namespace platform::win32 {
namespace {

// A path of the \\?\ form may be up to 32767 characters long.
constexpr std::size_t kLongestPath = 32768;

// A UTF-16 path that the system writes into a buffer of `size` characters,
// for `argument`: `query` answers with its length, or with at least `size`
// when the buffer was too small. The buffer holds the path and its
// terminator; nothing when the system gives none.
using WidePath = std::optional<std::vector<char>>;
WidePath ReadWidePath(DWORD (*query)(const wchar_t* argument, wchar_t* buffer, DWORD size), const wchar_t* argument) {
    return rtl::FillGrowing(
        (MAX_PATH + 1) * sizeof(wchar_t), kLongestPath * sizeof(wchar_t), [&](char* data, std::size_t size) {
            const DWORD length = query(argument, reinterpret_cast<wchar_t*>(data), static_cast<DWORD>(size / 2));
            if (length == 0) return rtl::FillAnswer::Failed();
            if (length >= size / 2) return rtl::FillAnswer::Truncated();
            return rtl::FillAnswer::Done((length + 1) * 2);
        });
}

const wchar_t* Text(const std::vector<char>& path) { return reinterpret_cast<const wchar_t*>(path.data()); }
std::wstring_view View(const std::vector<char>& path) { return {Text(path), path.size() / 2 - 1}; }

}  // namespace

std::string ModuleFileName(void* module) {
    const auto buffer = rtl::FillGrowing(MAX_PATH + 1, kLongestPath, [module](char* data, std::size_t size) {
        const DWORD length = GetModuleFileNameA(static_cast<HMODULE>(module), data, static_cast<DWORD>(size));
        if (length == 0) return rtl::FillAnswer::Failed();
        // A cut answer fills the whole buffer (without a terminator on Windows XP).
        if (length >= size) return rtl::FillAnswer::Truncated();
        return rtl::FillAnswer::Done(length);
    });
    return buffer ? std::string(buffer->begin(), buffer->end()) : std::string();
}

namespace {

// The path with its folder part in the ANSI code page exactly and its file
// name as that code page shows it: only the folder names the files beside
// the program, and a file name is only ever shown. False when the folder
// part does not convert.
bool FolderExactly(std::wstring_view path, std::string& ansi) {
    const std::size_t folder = path.rfind(L'\\') + 1;  // 0 without a separator
    if (!ToAnsiExactly(path.substr(0, folder), ansi)) return false;
    ansi += ToAnsiAsShown(path.substr(folder));
    return true;
}

}  // namespace

ProgramPath ProgramPathInAnsi(ShownPaths& shown) {
    ProgramPath program;
    const WidePath path = ReadWidePath(
        [](const wchar_t*, wchar_t* buffer, DWORD size) { return GetModuleFileNameW(nullptr, buffer, size); }, nullptr);
    if (!path || FolderExactly(View(*path), program.path)) return program;
    // Only for a path of its own: Wine gives UNC\server\… for a program
    // started from a share, which would be taken relative to the current
    // directory (and Wine gives no short form through a share).
    const std::wstring_view wide = View(*path);
    if (wide.size() > 2 && (wide[1] == L':' || (wide[0] == L'\\' && wide[1] == L'\\'))) {
        const WidePath shortPath = ReadWidePath([](const wchar_t* longPath, wchar_t* buffer,
                                                   DWORD size) { return GetShortPathNameW(longPath, buffer, size); },
                                                Text(*path));
        if (shortPath && FolderExactly(View(*shortPath), program.path)) return program;
    }
    // In its ordinary form (Wine's UNC\server\… as \\server\…), so that the
    // paths the rules make of it are recognised: the rule drops or changes
    // only the first 4 or 8 characters, all of them ASCII, which stand at the
    // same places in both forms.
    const std::string asShown = ToAnsiAsShown(wide);
    program.path = rtl::NormaliseModulePath(asShown);
    std::wstring ordinary(wide);
    for (const std::size_t dropped : {std::size_t{4}, std::size_t{8}}) {
        if (asShown.size() < dropped) continue;
        if (program.path == asShown.substr(dropped)) ordinary = wide.substr(dropped);
        if (program.path == "\\\\" + asShown.substr(dropped)) ordinary = L"\\\\" + std::wstring(wide.substr(dropped));
    }
    shown.Show(ordinary.substr(0, ordinary.rfind(L'\\') + 1));
    return program;
}

}  // namespace platform::win32
