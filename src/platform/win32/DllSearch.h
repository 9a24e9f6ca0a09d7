#pragma once
// The libraries the process loads by name must not be taken from the current
// directory, which may be any folder. The database client is looked for by
// the program itself (platform/LibrarySearch.h); this covers whatever else
// the process loads by name. Linked into a program, DllSearch.cpp drops the
// current directory from the search before any other initialiser of the
// program runs (the application object's among them: common controls, window
// classes, its hidden window), so before anything is loaded by name.
namespace platform::win32 {

// Drops the current directory from the system's search (SetDllDirectoryA("")).
void RemoveCurrentDirectoryFromDllSearch();

}  // namespace platform::win32
