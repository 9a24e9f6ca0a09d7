#include "platform/win32/ModuleFileName.h"

#include <windows.h>

#include <string>

#include "common/GrowingBuffer.h"

namespace platform::win32 {
namespace {

// A path of the \\?\ form may be up to 32767 characters long.
constexpr std::size_t kLongestPath = 32768;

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

}  // namespace platform::win32
