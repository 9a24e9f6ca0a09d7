#include "platform/win32/Win32LocatorPlatform.h"

#include <windows.h>
#include <winnetwk.h>

#include <vector>

#include "platform/win32/ModuleFileName.h"

namespace platform::win32 {
namespace {

// The customary path buffers; a longer answer is read again in full.
constexpr DWORD kFullPathBuffer = 260;
constexpr DWORD kUniversalNameBuffer = 1024;
constexpr DWORD kIniValueBuffer = 2048;

// Owns an enumeration handle of WNetOpenEnumA.
class NetEnumeration {
public:
    explicit NetEnumeration(HANDLE handle) : handle_(handle) {}
    ~NetEnumeration() { WNetCloseEnum(handle_); }
    NetEnumeration(const NetEnumeration&) = delete;
    NetEnumeration& operator=(const NetEnumeration&) = delete;
    HANDLE Get() const { return handle_; }

private:
    HANDLE handle_;
};

class Win32IniFile final : public nettest::IniFile {
public:
    explicit Win32IniFile(std::string path) : path_(std::move(path)) {}
    // Lets the system drop its cached copy of the file; writes nothing.
    ~Win32IniFile() override { WritePrivateProfileStringA(nullptr, nullptr, nullptr, path_.c_str()); }
    Win32IniFile(const Win32IniFile&) = delete;
    Win32IniFile& operator=(const Win32IniFile&) = delete;

    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& defaultValue) const override {
        char buffer[kIniValueBuffer];
        const DWORD length = GetPrivateProfileStringA(section.c_str(), key.c_str(), defaultValue.c_str(), buffer,
                                                      kIniValueBuffer, path_.c_str());
        return std::string(buffer, length);
    }

private:
    std::string path_;
};

}  // namespace

std::string Win32LocatorPlatform::ModuleFileName() const { return win32::ModuleFileName(); }

std::string Win32LocatorPlatform::FullPathName(const std::string& path) const {
    std::vector<char> buffer(kFullPathBuffer);
    for (;;) {
        const DWORD length =
            GetFullPathNameA(path.c_str(), static_cast<DWORD>(buffer.size()), buffer.data(), nullptr);
        if (length == 0) return {};
        if (length < buffer.size()) return std::string(buffer.data(), length);
        // Too small: the answer is the size needed, terminator included.
        if (length > 65536) return {};
        buffer.resize(length);
    }
}

bool Win32LocatorPlatform::IsWindows95Family() const {
    // GetVersionExA may lie for newer systems, but never about the platform.
    OSVERSIONINFOA info{};
    info.dwOSVersionInfoSize = sizeof info;
#if defined(_MSC_VER)
#pragma warning(suppress : 4996)
#elif defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#endif
    if (!GetVersionExA(&info)) return false;
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
    return info.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS && info.dwMajorVersion <= 4;
}

std::optional<std::string> Win32LocatorPlatform::UniversalName(const std::string& path) const {
    std::vector<char> buffer(kUniversalNameBuffer);
    for (int tries = 0; tries < 2; ++tries) {
        DWORD size = static_cast<DWORD>(buffer.size());
        const DWORD result = WNetGetUniversalNameA(path.c_str(), UNIVERSAL_NAME_INFO_LEVEL, buffer.data(), &size);
        if (result == NO_ERROR) {
            const auto* info = reinterpret_cast<const UNIVERSAL_NAME_INFOA*>(buffer.data());
            if (!info->lpUniversalName) return std::nullopt;
            return std::string(info->lpUniversalName);
        }
        if (result != ERROR_MORE_DATA || size <= buffer.size()) return std::nullopt;
        buffer.resize(size);
    }
    return std::nullopt;
}

std::optional<std::string> Win32LocatorPlatform::DriveConnection(const std::string& drive) const {
    std::vector<char> buffer(MAX_PATH);
    for (int tries = 0; tries < 2; ++tries) {
        DWORD size = static_cast<DWORD>(buffer.size());
        const DWORD result = WNetGetConnectionA(drive.c_str(), buffer.data(), &size);
        if (result == NO_ERROR) return std::string(buffer.data());
        if (result != ERROR_MORE_DATA || size <= buffer.size()) return std::nullopt;
        buffer.resize(size);
    }
    return std::nullopt;
}

std::optional<std::vector<nettest::DiskConnection>> Win32LocatorPlatform::ConnectedDisks() const {
    HANDLE handle = nullptr;
    if (WNetOpenEnumA(RESOURCE_CONNECTED, RESOURCETYPE_DISK, 0, nullptr, &handle) != NO_ERROR) return std::nullopt;
    NetEnumeration enumeration(handle);

    std::vector<nettest::DiskConnection> disks;
    std::vector<char> buffer(16384);
    for (;;) {
        DWORD count = 1;
        DWORD size = static_cast<DWORD>(buffer.size());
        const DWORD result = WNetEnumResourceA(enumeration.Get(), &count, buffer.data(), &size);
        if (result == ERROR_NO_MORE_ITEMS) return disks;
        if (result == ERROR_MORE_DATA && size > buffer.size()) {
            buffer.resize(size);
            continue;
        }
        if (result != NO_ERROR) return std::nullopt;
        const auto* resource = reinterpret_cast<const NETRESOURCEA*>(buffer.data());
        for (DWORD i = 0; i < count; ++i)
            disks.push_back({resource[i].lpLocalName ? resource[i].lpLocalName : "",
                             resource[i].lpRemoteName ? resource[i].lpRemoteName : ""});
    }
}

bool Win32LocatorPlatform::IsLeadByte(unsigned char byte) const { return IsDBCSLeadByte(byte) != FALSE; }

bool Win32LocatorPlatform::FileExists(const std::string& path) const {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::unique_ptr<nettest::IniFile> Win32LocatorPlatform::OpenIniFile(const std::string& path) const {
    return std::make_unique<Win32IniFile>(path);
}

}  // namespace platform::win32
