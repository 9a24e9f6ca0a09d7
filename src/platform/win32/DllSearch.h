#pragma once
// The libraries the process loads by name must not be taken from the current
// directory, which may be any folder. The database client is looked for by
// the program itself (platform/LibrarySearch.h); this covers whatever else
// the process loads by name.
namespace platform::win32 {

// Drops the current directory from the system's search (SetDllDirectoryA("")).
void RemoveCurrentDirectoryFromDllSearch();

}  // namespace platform::win32
