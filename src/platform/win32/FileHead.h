#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace platform::win32 {

// Up to `size` bytes from the start of the file; fewer when it is shorter or
// cannot be read (none when it cannot be opened).
std::vector<unsigned char> FileHead(const std::string& path, std::size_t size);
std::vector<unsigned char> FileHead(const std::wstring& path, std::size_t size);

}  // namespace platform::win32
