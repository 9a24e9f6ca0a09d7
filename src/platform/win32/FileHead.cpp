#include "platform/win32/FileHead.h"

#include <windows.h>

namespace platform::win32 {
namespace {

class FileHandle {
public:
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    ~FileHandle() {
        if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    HANDLE Get() const { return handle_; }

private:
    HANDLE handle_;
};

}  // namespace

std::vector<unsigned char> FileHead(const std::string& path, std::size_t size) {
    std::vector<unsigned char> head(size);
    std::size_t got = 0;
    // Shared for every use: the file may be loaded or running.
    const FileHandle file(CreateFileA(path.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.Get() != INVALID_HANDLE_VALUE) {
        DWORD read = 0;
        while (got < size && ReadFile(file.Get(), head.data() + got, static_cast<DWORD>(size - got), &read, nullptr) &&
               read != 0)
            got += read;
    }
    head.resize(got);
    return head;
}

}  // namespace platform::win32
