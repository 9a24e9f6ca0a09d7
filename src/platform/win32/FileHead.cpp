#include "platform/win32/FileHead.h"

#include <windows.h>

#include "platform/win32/UniqueHandle.h"

namespace platform::win32 {

namespace {

std::vector<unsigned char> HeadOf(HANDLE handle, std::size_t size) {
    const UniqueFile file(handle);
    std::vector<unsigned char> head(size);
    std::size_t got = 0;
    if (file) {
        DWORD read = 0;
        while (got < size && ReadFile(file.get(), head.data() + got, static_cast<DWORD>(size - got), &read, nullptr) &&
               read != 0)
            got += read;
    }
    head.resize(got);
    return head;
}

// Shared for every use: the file may be loaded or running.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

}  // namespace

std::vector<unsigned char> FileHead(const std::string& path, std::size_t size) {
    return HeadOf(
        CreateFileA(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr),
        size);
}

std::vector<unsigned char> FileHead(const std::wstring& path, std::size_t size) {
    return HeadOf(
        CreateFileW(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr),
        size);
}

}  // namespace platform::win32
