#pragma once
// What the program uses of netapi32's DFS client query, declared here as
// lmdfs.h and Microsoft's documentation give it: the program is not linked
// with netapi32, which it loads at the first run from a share, and Wine's
// lacks the function. Level 3 is the smallest answer that holds the targets'
// states.
#include <windows.h>

#include <cstddef>

namespace nettest::win32::dfs {

struct StorageInfo {  // DFS_STORAGE_INFO
    ULONG State;
    LPWSTR ServerName;
    LPWSTR ShareName;
};

struct Info3 {  // DFS_INFO_3
    LPWSTR EntryPath;
    LPWSTR Comment;
    DWORD State;
    DWORD NumberOfStorages;
    StorageInfo* Storage;
};

constexpr DWORD kInfoLevel3 = 3;
// NetDfsGetClientInfo sets ONLINE on every target and adds ACTIVE to the one
// the client uses, if any.
constexpr ULONG kStorageStateActive = 0x4;  // DFS_STORAGE_STATE_ACTIVE

// NetDfsGetClientInfo(DfsEntryPath, ServerName, ShareName, Level, Buffer):
// NERR_Success (0) with a buffer that NetApiBufferFree releases.
using GetClientInfoFunction = DWORD(WINAPI*)(LPWSTR, LPWSTR, LPWSTR, DWORD, LPBYTE*);
using BufferFreeFunction = DWORD(WINAPI*)(LPVOID);

// The layouts of lmdfs.h on both builds.
constexpr bool k64 = sizeof(void*) == 8;
static_assert(sizeof(StorageInfo) == (k64 ? 24 : 12));
static_assert(offsetof(StorageInfo, ServerName) == (k64 ? 8 : 4));
static_assert(offsetof(StorageInfo, ShareName) == (k64 ? 16 : 8));
static_assert(sizeof(Info3) == (k64 ? 32 : 20));
static_assert(offsetof(Info3, State) == (k64 ? 16 : 8));
static_assert(offsetof(Info3, NumberOfStorages) == (k64 ? 20 : 12));
static_assert(offsetof(Info3, Storage) == (k64 ? 24 : 16));

}  // namespace nettest::win32::dfs
