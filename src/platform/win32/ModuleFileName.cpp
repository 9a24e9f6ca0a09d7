#include "platform/win32/ModuleFileName.h"

#include <windows.h>

#include <string>

#include "common/FilePath.h"
#include "common/GrowingBuffer.h"
#include "platform/win32/ExactAnsi.h"

namespace platform::win32 {
namespace {

// A path of the \\?\ form may be up to 32767 characters long.
constexpr std::size_t kLongestPath = 32768;

// A UTF-16 text that the system writes into a buffer of `size` characters:
// `query` answers with what FillGrowing takes, in characters.
template <typename Query>
std::wstring WideText(std::size_t initial, Query query) {
    const auto buffer =
        rtl::FillGrowing(initial * sizeof(wchar_t), kLongestPath * sizeof(wchar_t), [&](char* data, std::size_t size) {
            rtl::FillAnswer answer = query(reinterpret_cast<wchar_t*>(data), size / sizeof(wchar_t));
            answer.size *= sizeof(wchar_t);
            return answer;
        });
    if (!buffer) return {};
    return std::wstring(reinterpret_cast<const wchar_t*>(buffer->data()), buffer->size() / sizeof(wchar_t));
}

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

ProgramPath ProgramPathInAnsi() {
    const std::wstring path = WideText(MAX_PATH + 1, [](wchar_t* data, std::size_t size) {
        const DWORD length = GetModuleFileNameW(nullptr, data, static_cast<DWORD>(size));
        if (length == 0) return rtl::FillAnswer::Failed();
        if (length >= size) return rtl::FillAnswer::Truncated();
        return rtl::FillAnswer::Done(length);
    });
    ProgramPath program;
    if (ToAnsiExactly(path, program.path)) return program;
    // Wine gives UNC\server\… for a program started from a share, which the
    // system would take for a relative path.
    const std::wstring normal = rtl::NormaliseModulePath(path);
    const std::wstring shortPath = WideText(MAX_PATH, [&normal](wchar_t* data, std::size_t size) {
        const DWORD length = GetShortPathNameW(normal.c_str(), data, static_cast<DWORD>(size));
        if (length == 0) return rtl::FillAnswer::Failed();
        // Too small: the answer is the size needed, terminator included.
        if (length >= size) return rtl::FillAnswer::NeedsSize(length);
        return rtl::FillAnswer::Done(length);
    });
    if (!shortPath.empty() && ToAnsiExactly(shortPath, program.path)) return program;
    program.path = ToAnsiAsShown(path);
    program.nameable = false;
    return program;
}

}  // namespace platform::win32
