// netapi32.dll stand-in, for the Wine scenarios dfs-namespace.sh and
// wow64-runs.sh: the DFS client's cache as NetDfsGetClientInfo reads it, where
// Wine's netapi32 has no such function. Loaded in place of the system's by a
// native override (WINEDLLOVERRIDES=netapi32=n) from the system folder, where
// the scenario puts it; never shipped. Driven by a file that it reads at every
// call, so that one start of the program can meet several caches:
//   DFS_FIXTURE  the file; its lines:
//                  entry <path>                    an entry (root or link) the
//                                                  cache holds, answered for that
//                                                  very path (letter case ignored)
//                  target <state> <server> <share> a target of the last entry,
//                                                  its state a number (2 online,
//                                                  6 online and active)
//                  fail <code>                     every call fails with it
//                no file, or no entry for the path: NERR_DfsNoSuchVolume (2662)
//   DFS_LOG      a file to which every call is appended, one line each, after
//                "loaded from <its own path>"
// Of Wine's own programs and libraries, msv1_0.dll (NTLM) and net.exe import
// netapi32, and srvcli.dll forwards to it: none of them is loaded by tests.exe.
// msv1_0's two imports are here all the same, NetWkstaUserGetInfo failing and
// logged, so that a change that brings it in shows in the log.
#include <windows.h>
#include <lm.h>
#include <lmdfs.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "StandInLog.h"
#include "nettest/win32/DfsClientApi.h"

// The program's own declarations are lmdfs.h's, on each build this is made for.
namespace dfs = nettest::win32::dfs;
static_assert(sizeof(dfs::StorageInfo) == sizeof(DFS_STORAGE_INFO));
static_assert(offsetof(dfs::StorageInfo, State) == offsetof(DFS_STORAGE_INFO, State));
static_assert(offsetof(dfs::StorageInfo, ServerName) == offsetof(DFS_STORAGE_INFO, ServerName));
static_assert(offsetof(dfs::StorageInfo, ShareName) == offsetof(DFS_STORAGE_INFO, ShareName));
static_assert(sizeof(dfs::Info3) == sizeof(DFS_INFO_3));
static_assert(offsetof(dfs::Info3, EntryPath) == offsetof(DFS_INFO_3, EntryPath));
static_assert(offsetof(dfs::Info3, Comment) == offsetof(DFS_INFO_3, Comment));
static_assert(offsetof(dfs::Info3, State) == offsetof(DFS_INFO_3, State));
static_assert(offsetof(dfs::Info3, NumberOfStorages) == offsetof(DFS_INFO_3, NumberOfStorages));
static_assert(offsetof(dfs::Info3, Storage) == offsetof(DFS_INFO_3, Storage));
static_assert(dfs::kStorageStateActive == DFS_STORAGE_STATE_ACTIVE);

namespace {

using stand_in::Environment;

void Log(const std::string& line) { stand_in::AppendToLog("DFS_LOG", line); }

std::string Narrow(const wchar_t* text) {
    if (!text) return "(null)";
    const int length = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string narrow(length > 0 ? length - 1 : 0, '\0');
    if (length > 1) WideCharToMultiByte(CP_ACP, 0, text, -1, narrow.data(), length, nullptr, nullptr);
    return narrow;
}

std::wstring Wide(const std::string& text) {
    const int length = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    std::wstring wide(length > 0 ? length - 1 : 0, L'\0');
    if (length > 1) MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide.data(), length);
    return wide;
}

struct Target {
    ULONG state;
    std::wstring server, share;
};
struct Entry {
    std::wstring path;
    std::vector<Target> targets;
};
struct Cache {
    DWORD failure = NERR_Success;
    std::vector<Entry> entries;
};

Cache ReadFixture() {
    Cache cache;
    const HANDLE file =
        CreateFileA(Environment("DFS_FIXTURE").c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return cache;
    std::string text;
    char chunk[4096];
    DWORD read = 0;
    while (ReadFile(file, chunk, sizeof chunk, &read, nullptr) && read > 0) text.append(chunk, read);
    CloseHandle(file);

    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("entry ", 0) == 0) {
            cache.entries.push_back({Wide(line.substr(6)), {}});
        } else if (line.rfind("fail ", 0) == 0) {
            cache.failure = static_cast<DWORD>(std::strtoul(line.c_str() + 5, nullptr, 10));
        } else if (line.rfind("target ", 0) == 0 && !cache.entries.empty()) {
            // target <state> <server> <share>
            const std::size_t server = line.find(' ', 7);
            const std::size_t share = server == std::string::npos ? server : line.find(' ', server + 1);
            if (share == std::string::npos) continue;
            cache.entries.back().targets.push_back({static_cast<ULONG>(std::strtoul(line.c_str() + 7, nullptr, 10)),
                                                    Wide(line.substr(server + 1, share - server - 1)),
                                                    Wide(line.substr(share + 1))});
        }
    }
    return cache;
}

// One block, as netapi32 gives it: the structure, the targets, then the
// strings they point to. Blocks are counted, so that a free of another shows.
LONG outstanding = 0;

LPBYTE Answer(const Entry& entry) {
    std::size_t size = sizeof(DFS_INFO_3) + entry.targets.size() * sizeof(DFS_STORAGE_INFO);
    size += (entry.path.size() + 1) * sizeof(wchar_t);
    for (const auto& target : entry.targets) size += (target.server.size() + target.share.size() + 2) * sizeof(wchar_t);
    auto* block = static_cast<BYTE*>(HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, size + sizeof(DWORD)));
    if (!block) return nullptr;
    *reinterpret_cast<DWORD*>(block) = 0x53464444;  // "DDFS": one of ours
    BYTE* start = block + sizeof(DWORD);
    auto* info = reinterpret_cast<DFS_INFO_3*>(start);
    auto* storage = reinterpret_cast<DFS_STORAGE_INFO*>(info + 1);
    auto* text = reinterpret_cast<wchar_t*>(storage + entry.targets.size());
    const auto put = [&](const std::wstring& value) {
        wchar_t* at = text;
        std::memcpy(at, value.c_str(), (value.size() + 1) * sizeof(wchar_t));
        text += value.size() + 1;
        return at;
    };
    info->EntryPath = put(entry.path);
    info->Comment = nullptr;
    info->State = DFS_VOLUME_STATE_OK;
    info->NumberOfStorages = static_cast<DWORD>(entry.targets.size());
    info->Storage = entry.targets.empty() ? nullptr : storage;
    for (std::size_t i = 0; i < entry.targets.size(); ++i) {
        storage[i].State = entry.targets[i].state;
        storage[i].ServerName = put(entry.targets[i].server);
        storage[i].ShareName = put(entry.targets[i].share);
    }
    InterlockedIncrement(&outstanding);
    return start;
}

DWORD ClientInfo(LPWSTR path, DWORD level, LPBYTE* buffer) {
    if (!path || !buffer) return ERROR_INVALID_PARAMETER;
    if (level != 3) return ERROR_INVALID_LEVEL;  // the one level this stand-in gives
    const Cache cache = ReadFixture();
    if (cache.failure != NERR_Success) return cache.failure;
    for (const auto& entry : cache.entries) {
        if (CompareStringW(LOCALE_INVARIANT, NORM_IGNORECASE, entry.path.c_str(), -1, path, -1) != CSTR_EQUAL) continue;
        *buffer = Answer(entry);
        return *buffer ? NERR_Success : ERROR_NOT_ENOUGH_MEMORY;
    }
    return NERR_DfsNoSuchVolume;
}

}  // namespace

extern "C" {

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) stand_in::LogWhereLoaded(instance, "DFS_LOG");
    return TRUE;
}

__declspec(dllexport) NET_API_STATUS WINAPI NetDfsGetClientInfo(LPWSTR path, LPWSTR server, LPWSTR share, DWORD level,
                                                                LPBYTE* buffer) {
    const DWORD result = ClientInfo(path, level, buffer);
    Log("NetDfsGetClientInfo " + Narrow(path) + " server=" + Narrow(server) + " share=" + Narrow(share) +
        " level=" + std::to_string(level) + " -> " + std::to_string(result));
    return result;
}

__declspec(dllexport) NET_API_STATUS WINAPI NetApiBufferFree(LPVOID buffer) {
    if (!buffer) {
        Log("NetApiBufferFree null");
        return NERR_Success;
    }
    BYTE* block = static_cast<BYTE*>(buffer) - sizeof(DWORD);
    if (*reinterpret_cast<DWORD*>(block) != 0x53464444) {
        Log("NetApiBufferFree foreign");
        return ERROR_INVALID_PARAMETER;
    }
    *reinterpret_cast<DWORD*>(block) = 0;
    HeapFree(GetProcessHeap(), 0, block);
    Log("NetApiBufferFree ours, outstanding " + std::to_string(InterlockedDecrement(&outstanding)));
    return NERR_Success;
}

__declspec(dllexport) NET_API_STATUS WINAPI NetWkstaUserGetInfo(LMSTR, DWORD level, LPBYTE*) {
    Log("NetWkstaUserGetInfo level=" + std::to_string(level) + " -> 50");
    return ERROR_NOT_SUPPORTED;
}

}  // extern "C"
