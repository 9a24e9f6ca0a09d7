#pragma once
// What the test stand-ins of system DLLs share: they are driven by the
// scenario's environment, and each call they answer is appended to a log file
// that the scenario reads back.
#include <windows.h>

#include <string>

namespace stand_in {

inline std::string Environment(const char* name) {
    char value[1024];
    const DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
    return length > 0 && length < sizeof value ? std::string(value, length) : std::string();
}

// Appends the line to the file that `logVariable` names; nothing when it is unset.
inline void AppendToLog(const char* logVariable, const std::string& line) {
    const std::string path = Environment(logVariable);
    if (path.empty()) return;
    const HANDLE file = CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    const std::string text = line + "\n";
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
}

// The first line of a stand-in's log: where the system loaded it from, which
// the scenario checks before it trusts the rest.
inline void LogWhereLoaded(HINSTANCE instance, const char* logVariable) {
    char module[MAX_PATH];
    const DWORD length = GetModuleFileNameA(instance, module, MAX_PATH);
    AppendToLog(logVariable, "loaded from " + std::string(module, length));
}

}  // namespace stand_in
