// Windows only: which copy of the fake client a process loaded, and how it let
// it go. DllMain appends "loaded from <module path>" when the library is
// loaded, and "process detach: exit" or "process detach: FreeLibrary" when it
// goes, to the file named by FAKE_CLIENT_LOG. The system's loader holds its
// lock meanwhile: kernel32 calls only.
#include <windows.h>

namespace {

void AppendLine(const char* first, const char* second) {
    char path[2 * MAX_PATH];
    const DWORD length = GetEnvironmentVariableA("FAKE_CLIENT_LOG", path, static_cast<DWORD>(sizeof path));
    if (length == 0 || length >= sizeof path) return;
    const HANDLE file = CreateFileA(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(file, first, static_cast<DWORD>(lstrlenA(first)), &written, nullptr);
    WriteFile(file, second, static_cast<DWORD>(lstrlenA(second)), &written, nullptr);
    WriteFile(file, "\n", 1, &written, nullptr);
    CloseHandle(file);
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    if (reason == DLL_PROCESS_ATTACH) {
        char module[2 * MAX_PATH];
        const DWORD length = GetModuleFileNameA(instance, module, static_cast<DWORD>(sizeof module));
        AppendLine("loaded from ", length > 0 && length < sizeof module ? module : "?");
    } else if (reason == DLL_PROCESS_DETACH) {
        // Not null when the process ends, null after FreeLibrary.
        AppendLine("process detach: ", reserved ? "exit" : "FreeLibrary");
    }
    return TRUE;
}
