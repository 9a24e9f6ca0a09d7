// A DLL planted beside the program under one system library's name after
// another, for the Wine scenario planted-dlls.sh: loaded, it appends to the
// file that PLANTED_LOG names a line
//   <path it was loaded from>\t<the modules on the loading thread's stack>
// the modules by file name, innermost first, frames in a row in one module
// named once. The stack tells a load that the program's code asked for (the
// exe is on it) from one that Wine's own start-up makes before the program's
// first instruction. It exports nothing: once loaded it has done what the
// scenario looks for. Never shipped.
#include <windows.h>

#include <cstring>

namespace {

// Appends the file name of the module holding each return address, skipping
// repeats of the one before; stops short of overflowing the line.
DWORD AppendCallers(char* line, DWORD length, DWORD capacity) {
    void* frames[62];
    const USHORT count = RtlCaptureStackBackTrace(1, 62, frames, nullptr);
    HMODULE previous = nullptr;
    for (USHORT i = 0; i < count; ++i) {
        HMODULE module = nullptr;
        if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                static_cast<LPCSTR>(frames[i]), &module) ||
            module == previous)
            continue;
        previous = module;
        char path[MAX_PATH];
        const DWORD pathLength = GetModuleFileNameA(module, path, MAX_PATH);
        if (pathLength == 0 || pathLength >= MAX_PATH) continue;
        const char* name = std::strrchr(path, '\\');
        name = name ? name + 1 : path;
        const DWORD nameLength = static_cast<DWORD>(std::strlen(name));
        if (length + nameLength + 1 >= capacity) break;
        line[length++] = ' ';
        std::memcpy(line + length, name, nameLength);
        length += nameLength;
    }
    return length;
}

}  // namespace

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason != DLL_PROCESS_ATTACH) return TRUE;
    char log[MAX_PATH];
    char line[4 * MAX_PATH];
    const DWORD logLength = GetEnvironmentVariableA("PLANTED_LOG", log, sizeof log);
    DWORD length = GetModuleFileNameA(instance, line, MAX_PATH);
    if (logLength == 0 || logLength >= sizeof log || length == 0 || length >= MAX_PATH) return TRUE;
    line[length++] = '\t';
    length = AppendCallers(line, length, sizeof line - 1);
    line[length++] = '\n';
    const HANDLE file = CreateFileA(log, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return TRUE;
    DWORD written = 0;
    WriteFile(file, line, length, &written, nullptr);
    CloseHandle(file);
    return TRUE;
}
