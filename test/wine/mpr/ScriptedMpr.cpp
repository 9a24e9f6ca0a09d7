// mpr.dll stand-in, for the Wine scenario mapped-drive.sh: a network provider
// that answers for one mapped drive, as Windows' multiple provider router does,
// where Wine's own WNetGetUniversalNameA is a stub. Loaded in place of the
// system's by a native override (WINEDLLOVERRIDES=mpr=n,b) from the system
// folder, where the scenario puts it; never shipped. Driven by the environment:
//   MPR_DRIVE        the drive it answers for ("W:")
//   MPR_REMOTE       that drive's connection ("\\SRV3\Partage")
//   MPR_UNIVERSAL    how WNetGetUniversalNameA answers for a path on the drive:
//                      answer   the universal name (ERROR_MORE_DATA with the size
//                               needed when the buffer is too small)
//                      size:<n> as "answer", but it wants a buffer of n bytes at
//                               least, and puts the name at its far end
//                      fail:<n> the error n
//   MPR_CONNECTION   "answer": WNetGetConnectionA gives MPR_REMOTE for the drive;
//                    otherwise it fails with ERROR_NOT_CONNECTED
//   MPR_LOG          a file to which every call is appended, one line each,
//                    after "loaded from <its own path>"
// The enumeration (for the Windows 95 family only) has nothing to enumerate.
// Built as mpr.dll itself is: its functions declared without dllimport.
#define _MPR_
#include <windows.h>
#include <winnetwk.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "StandInLog.h"

namespace {

using stand_in::Environment;

void Log(const std::string& line) { stand_in::AppendToLog("MPR_LOG", line); }

bool OnTheDrive(const char* path, const std::string& drive) {
    return path && drive.size() == 2 && _strnicmp(path, drive.c_str(), 2) == 0;
}

DWORD UniversalName(const char* path, DWORD level, void* buffer, DWORD* size) {
    const std::string mode = Environment("MPR_UNIVERSAL");
    if (level != UNIVERSAL_NAME_INFO_LEVEL || !size) return ERROR_INVALID_PARAMETER;
    if (!OnTheDrive(path, Environment("MPR_DRIVE"))) return ERROR_NOT_CONNECTED;
    if (mode.rfind("fail:", 0) == 0) return static_cast<DWORD>(std::strtoul(mode.c_str() + 5, nullptr, 10));

    const std::string name = Environment("MPR_REMOTE") + (path + 2);
    DWORD needed = static_cast<DWORD>(sizeof(UNIVERSAL_NAME_INFOA) + name.size() + 1);
    if (mode.rfind("size:", 0) == 0) needed = static_cast<DWORD>(std::strtoul(mode.c_str() + 5, nullptr, 10));
    if (*size < needed) {
        *size = needed;
        return ERROR_MORE_DATA;
    }
    // The name at the far end of the space asked for, as a provider may put it.
    char* text = static_cast<char*>(buffer) + needed - name.size() - 1;
    std::memcpy(text, name.c_str(), name.size() + 1);
    static_cast<UNIVERSAL_NAME_INFOA*>(buffer)->lpUniversalName = text;
    return NO_ERROR;
}

}  // namespace

extern "C" {

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) stand_in::LogWhereLoaded(instance, "MPR_LOG");
    return TRUE;
}

__declspec(dllexport) DWORD WINAPI WNetGetUniversalNameA(LPCSTR path, DWORD level, LPVOID buffer, LPDWORD size) {
    const DWORD given = size ? *size : 0;
    const DWORD result = UniversalName(path, level, buffer, size);
    Log("WNetGetUniversalNameA " + std::string(path ? path : "") + " size=" + std::to_string(given) + " -> " +
        std::to_string(result) + (result == ERROR_MORE_DATA ? " needs=" + std::to_string(*size) : std::string()));
    return result;
}

__declspec(dllexport) DWORD WINAPI WNetGetConnectionA(LPCSTR local, LPSTR remote, LPDWORD size) {
    DWORD result = ERROR_NOT_CONNECTED;
    const std::string connection = Environment("MPR_REMOTE");
    if (!size) {
        result = ERROR_INVALID_PARAMETER;
    } else if (Environment("MPR_CONNECTION") == "answer" && OnTheDrive(local, Environment("MPR_DRIVE")) &&
               local[2] == '\0') {
        if (*size < connection.size() + 1) {
            *size = static_cast<DWORD>(connection.size() + 1);
            result = ERROR_MORE_DATA;
        } else {
            std::memcpy(remote, connection.c_str(), connection.size() + 1);
            result = NO_ERROR;
        }
    }
    Log("WNetGetConnectionA " + std::string(local ? local : "") + " -> " + std::to_string(result));
    return result;
}

__declspec(dllexport) DWORD WINAPI WNetOpenEnumA(DWORD, DWORD, DWORD, LPNETRESOURCEA, LPHANDLE) {
    return ERROR_NO_NETWORK;
}

__declspec(dllexport) DWORD WINAPI WNetEnumResourceA(HANDLE, LPDWORD, LPVOID, LPDWORD) { return ERROR_NO_MORE_ITEMS; }

__declspec(dllexport) DWORD WINAPI WNetCloseEnum(HANDLE) { return NO_ERROR; }

}  // extern "C"
