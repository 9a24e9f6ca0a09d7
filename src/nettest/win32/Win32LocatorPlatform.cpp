#include "nettest/win32/Win32LocatorPlatform.h"

#include <windows.h>
#include <winnetwk.h>

#include <cstring>
#include <vector>

#include "common/GrowingBuffer.h"
#include "nettest/win32/DfsClientApi.h"
#include "platform/win32/ExactAnsi.h"
#include "platform/win32/FileAttributes.h"
#include "platform/win32/ModuleFileName.h"
#include "platform/win32/ShownPaths.h"
#include "platform/win32/SystemLibrary.h"
#include "platform/win32/UniqueHandle.h"

namespace nettest::win32 {
namespace {

using platform::win32::SystemFunctionAs;
using platform::win32::UniqueHandle;

// The customary buffers; a longer answer is read again in full, within bounds
// that no real answer comes near.
constexpr std::size_t kFullPathBuffer = MAX_PATH;
constexpr std::size_t kUniversalNameBuffer = 1024;
constexpr std::size_t kEnumerationBuffer = 16384;
constexpr std::size_t kLongestPath = 32768;    // a \\?\ path: 32767 characters
constexpr std::size_t kLongestAnswer = 65536;  // a path and the structure around it
constexpr int kMostConnections = 1024;         // drive letters and deviceless connections
// GetPrivateProfileString's customary buffer; the locator keeps at most 2047
// characters of a value.
constexpr DWORD kIniValueBuffer = 2048;

template <typename Function>
Function FromMpr(const char* name) {
    return SystemFunctionAs<Function>("mpr.dll", name);
}

// The network functions, from mpr.dll the first time a run needs one: a start
// loads none of it. Each is null when it cannot be had.
struct NetworkFunctions {
    decltype(&WNetGetUniversalNameA) getUniversalName =
        FromMpr<decltype(&WNetGetUniversalNameA)>("WNetGetUniversalNameA");
    // For a path below a folder the code page cannot name.
    decltype(&WNetGetUniversalNameW) getUniversalNameWide =
        FromMpr<decltype(&WNetGetUniversalNameW)>("WNetGetUniversalNameW");
    decltype(&WNetGetConnectionA) getConnection = FromMpr<decltype(&WNetGetConnectionA)>("WNetGetConnectionA");
    decltype(&WNetOpenEnumA) openEnum = FromMpr<decltype(&WNetOpenEnumA)>("WNetOpenEnumA");
    decltype(&WNetEnumResourceA) enumResource = FromMpr<decltype(&WNetEnumResourceA)>("WNetEnumResourceA");
    decltype(&WNetCloseEnum) closeEnum = FromMpr<decltype(&WNetCloseEnum)>("WNetCloseEnum");
};

const NetworkFunctions& Network() {
    static const NetworkFunctions functions;
    return functions;
}

// An enumeration of WNetOpenEnumA, closed through the same table.
void CloseEnumeration(HANDLE handle) { Network().closeEnum(handle); }
using UniqueEnumeration = UniqueHandle<HANDLE, CloseEnumeration>;

// netapi32's DFS client query, from the system folder the first time a run
// from a share asks: a start loads none of it. Null where it cannot be had
// (Wine's netapi32 has no NetDfsGetClientInfo).
struct DfsFunctions {
    dfs::GetClientInfoFunction getClientInfo =
        SystemFunctionAs<dfs::GetClientInfoFunction>("netapi32.dll", "NetDfsGetClientInfo");
    dfs::BufferFreeFunction bufferFree = SystemFunctionAs<dfs::BufferFreeFunction>("netapi32.dll", "NetApiBufferFree");
};

const DfsFunctions& Dfs() {
    static const DfsFunctions functions;
    return functions;
}

// An answer of NetDfsGetClientInfo, released through the same table.
void FreeNetBuffer(LPBYTE buffer) { Dfs().bufferFree(buffer); }
using UniqueNetBuffer = UniqueHandle<LPBYTE, FreeNetBuffer>;

// A name the workstation's code page cannot hold as it is would name another
// machine: such an answer is not reported.
bool AnsiOf(LPCWSTR text, std::string& ansi) { return !text || platform::win32::ToAnsiExactly(text, ansi); }

// rep.ini by its UTF-16 path (below a folder the code page cannot name, that
// folder's UTF-16 form), its values converted back exactly or not at all: a
// file saved in UTF-16 may hold letters the code page lacks, which the ANSI
// reader would give as look-alikes, naming another folder.
class Win32IniFile final : public nettest::IniFile {
public:
    explicit Win32IniFile(std::wstring path) : path_(std::move(path)) {}
    // Lets the system drop its cached copy of the file; writes nothing.
    ~Win32IniFile() override { WritePrivateProfileStringW(nullptr, nullptr, nullptr, path_.c_str()); }
    Win32IniFile(const Win32IniFile&) = delete;
    Win32IniFile& operator=(const Win32IniFile&) = delete;

    std::optional<std::string> ReadString(const std::string& section, const std::string& key,
                                          const std::string& defaultValue) const override {
        using platform::win32::FromAnsi;
        if (path_.empty()) return defaultValue;  // a path not of the code page names no file
        wchar_t buffer[kIniValueBuffer];
        const DWORD length =
            GetPrivateProfileStringW(FromAnsi(section).c_str(), FromAnsi(key).c_str(), FromAnsi(defaultValue).c_str(),
                                     buffer, kIniValueBuffer, path_.c_str());
        std::string value;
        if (!platform::win32::ToAnsiExactly(std::wstring_view(buffer, length), value)) return std::nullopt;
        return value;
    }

private:
    std::wstring path_;
};

}  // namespace

platform::ProgramPath Win32LocatorPlatform::ModuleFileName() const {
    return platform::win32::ProgramPathInAnsi(shown_);
}

std::string Win32LocatorPlatform::FullPathName(const std::string& path) const {
    const auto buffer = rtl::FillGrowing(kFullPathBuffer, kLongestPath, [&](char* data, std::size_t size) {
        const DWORD length = GetFullPathNameA(path.c_str(), static_cast<DWORD>(size), data, nullptr);
        if (length == 0) return rtl::FillAnswer::Failed();
        // Too small: the answer is the size needed, terminator included.
        if (length >= size) return rtl::FillAnswer::NeedsSize(length);
        return rtl::FillAnswer::Done(length);
    });
    return buffer ? std::string(buffer->begin(), buffer->end()) : std::string();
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

namespace {

// The universal name the provider gives through `query` (the ANSI or the
// UTF-16 function) for `path`, as a buffer holding a UNIVERSAL_NAME_INFO.
template <typename Char, typename Query>
std::optional<std::vector<char>> AskUniversalName(Query query, const Char* path) {
    if (!query) return std::nullopt;
    return rtl::FillGrowing(kUniversalNameBuffer, kLongestAnswer, [&](char* data, std::size_t size) {
        DWORD given = static_cast<DWORD>(size);
        const DWORD result = query(path, UNIVERSAL_NAME_INFO_LEVEL, data, &given);
        if (result == NO_ERROR) return rtl::FillAnswer::Done(size);
        if (result == ERROR_MORE_DATA) return rtl::FillAnswer::NeedsSize(given);
        return rtl::FillAnswer::Failed();
    });
}

}  // namespace

std::optional<std::string> Win32LocatorPlatform::UniversalName(const std::string& path) const {
    if (const auto wide = shown_.Named(path)) {
        const auto buffer = AskUniversalName(Network().getUniversalNameWide, wide->c_str());
        if (!buffer) return std::nullopt;
        // The structure points into the buffer that holds it.
        const auto* info = reinterpret_cast<const UNIVERSAL_NAME_INFOW*>(buffer->data());
        if (!info->lpUniversalName) return std::nullopt;
        // Its folder is shown and known again; the file name only shown.
        const std::wstring_view universal(info->lpUniversalName);
        const std::size_t folder = universal.rfind(L'\\') + 1;
        return shown_.Show(universal.substr(0, folder)) + platform::win32::ToAnsiAsShown(universal.substr(folder));
    }
    const auto buffer = AskUniversalName(Network().getUniversalName, path.c_str());
    if (!buffer) return std::nullopt;
    // The structure points into the buffer that holds it.
    const auto* info = reinterpret_cast<const UNIVERSAL_NAME_INFOA*>(buffer->data());
    if (!info->lpUniversalName) return std::nullopt;
    return std::string(info->lpUniversalName);
}

std::optional<std::string> Win32LocatorPlatform::DriveConnection(const std::string& drive) const {
    const auto getConnection = Network().getConnection;
    if (!getConnection) return std::nullopt;
    const auto buffer = rtl::FillGrowing(MAX_PATH, kLongestAnswer, [&](char* data, std::size_t size) {
        DWORD given = static_cast<DWORD>(size);
        const DWORD result = getConnection(drive.c_str(), data, &given);
        if (result == NO_ERROR) return rtl::FillAnswer::Done(strnlen(data, size));
        if (result == ERROR_MORE_DATA) return rtl::FillAnswer::NeedsSize(given);
        return rtl::FillAnswer::Failed();
    });
    if (!buffer) return std::nullopt;
    std::string connection(buffer->begin(), buffer->end());
    // The universal name made of it, for a folder the code page cannot name.
    shown_.Alias(drive, connection);
    return connection;
}

std::optional<std::vector<nettest::DiskConnection>> Win32LocatorPlatform::ConnectedDisks() const {
    const NetworkFunctions& network = Network();
    if (!network.openEnum || !network.enumResource || !network.closeEnum) return std::nullopt;
    HANDLE handle = nullptr;
    if (network.openEnum(RESOURCE_CONNECTED, RESOURCETYPE_DISK, 0, nullptr, &handle) != NO_ERROR) return std::nullopt;
    const UniqueEnumeration enumeration(handle);

    std::vector<nettest::DiskConnection> disks;
    // One resource a round; a provider that never says "no more" is cut short.
    for (int round = 0; round < kMostConnections; ++round) {
        bool finished = false;
        DWORD count = 0;
        const auto buffer = rtl::FillGrowing(kEnumerationBuffer, kLongestAnswer, [&](char* data, std::size_t size) {
            count = 1;
            DWORD given = static_cast<DWORD>(size);
            const DWORD result = network.enumResource(enumeration.get(), &count, data, &given);
            if (result == ERROR_NO_MORE_ITEMS) finished = true;
            if (result == NO_ERROR || finished) return rtl::FillAnswer::Done(size);
            if (result == ERROR_MORE_DATA) return rtl::FillAnswer::NeedsSize(given);
            return rtl::FillAnswer::Failed();
        });
        if (!buffer) return std::nullopt;
        if (finished) return disks;
        const auto* resource = reinterpret_cast<const NETRESOURCEA*>(buffer->data());
        for (DWORD i = 0; i < count; ++i)
            disks.push_back({resource[i].lpLocalName ? resource[i].lpLocalName : "",
                             resource[i].lpRemoteName ? resource[i].lpRemoteName : ""});
    }
    return std::nullopt;
}

rtl::LeadBytes Win32LocatorPlatform::CodePageLeadBytes() const { return rtl::WorkstationLeadBytes(); }

bool Win32LocatorPlatform::FileExists(const std::string& path) const {
    const auto wide = shown_.Named(path);
    return wide ? platform::win32::IsFile(*wide) : platform::win32::IsFile(path);
}

std::unique_ptr<nettest::IniFile> Win32LocatorPlatform::OpenIniFile(const std::string& path) const {
    return std::make_unique<Win32IniFile>(shown_.Named(path).value_or(platform::win32::FromAnsi(path)));
}

bool Win32LocatorPlatform::DfsClientEntry(const std::string& path, nettest::DfsEntry& entry) const {
    const DfsFunctions& functions = Dfs();
    if (!functions.getClientInfo || !functions.bufferFree) return false;
    std::wstring wide = shown_.Named(path).value_or(platform::win32::FromAnsi(path));
    if (wide.empty()) return false;

    LPBYTE answer = nullptr;
    const DWORD result = functions.getClientInfo(wide.data(), nullptr, nullptr, dfs::kInfoLevel3, &answer);
    const UniqueNetBuffer owner(answer);
    if (result != NO_ERROR || !answer) return false;  // NERR_Success is 0

    const auto* info = reinterpret_cast<const dfs::Info3*>(answer);
    const DWORD count = info->Storage ? info->NumberOfStorages : 0;
    nettest::DfsEntry found{{}, std::vector<nettest::DfsTarget>(count)};
    bool exact = AnsiOf(info->EntryPath, found.Path) && count == info->NumberOfStorages;
    for (DWORD i = 0; exact && i < count; ++i) {
        const dfs::StorageInfo& storage = info->Storage[i];
        nettest::DfsTarget& target = found.Targets[i];
        exact = AnsiOf(storage.ServerName, target.Server) && AnsiOf(storage.ShareName, target.Share);
        target.Active = (storage.State & dfs::kStorageStateActive) != 0;
    }
    if (!exact) return false;
    if (found.Path.empty()) found.Path = path;
    entry = std::move(found);
    return true;
}

}  // namespace nettest::win32
