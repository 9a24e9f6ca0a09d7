#include "platform/win32/ModuleFileName.h"

#include <windows.h>

#include <vector>

namespace platform::win32 {

std::string ModuleFileName() {
    std::vector<char> buffer(MAX_PATH + 1);
    for (;;) {
        const DWORD length = GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return {};
        if (length < buffer.size()) return std::string(buffer.data(), length);
        if (buffer.size() >= 32768) return {};
        buffer.resize(buffer.size() * 4);
    }
}

}  // namespace platform::win32
