#pragma once
// A function of a library of the system folder, loaded by its full path the
// first time the program needs it. No other folder is searched: a library of
// that name beside the program (on the share, in a download folder) is never
// taken. A start loads none of what only a run or a password needs. The
// library stays loaded until the process ends.
namespace platform::win32 {

using SystemProcedure = void (*)();

// Null when the library or the function cannot be had.
SystemProcedure SystemFunction(const char* library, const char* name);

// The function with its documented type (through void (*)(), as FARPROC's
// type is not that).
template <typename Function>
Function SystemFunctionAs(const char* library, const char* name) {
    return reinterpret_cast<Function>(SystemFunction(library, name));
}

}  // namespace platform::win32
