// loader-probe.exe: what the program's loading code leaves in its process, for
// the Wine scenario loaded-client.sh. Never shipped.
//   loader-probe dll-directory
//       DllSearch.cpp is linked in, as in tests.exe: its removal of the current
//       directory must have run before this file's ordinary initialiser, which
//       sets a DLL folder of its own; prints the DLL folder that main() sees.
//   loader-probe loaded-client <gds32.dll>
//       loads that file, has the client taken by name as tests.exe takes it,
//       then frees its own reference; prints "kept" when the module is still
//       in the process, "unloaded" when it is not.
// Exit code 0 when it could tell, 2 on a usage or loading error.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/DynamicLibrary.h"

namespace {

constexpr char kMarkerFolder[] = "C:\\loader-probe-marker";

// An ordinary initialiser, as the application object's is.
struct SetsItsOwnDllFolder {
    SetsItsOwnDllFolder() { SetDllDirectoryA(kMarkerFolder); }
};
const SetsItsOwnDllFolder setsItsOwnDllFolder;

int DllDirectory() {
    char folder[MAX_PATH + 1] = {};
    GetDllDirectoryA(sizeof folder, folder);
    std::printf("dll-directory=%s\n", folder);
    return 0;
}

int LoadedClient(const char* path) {
    HMODULE own = LoadLibraryA(path);
    if (!own) {
        std::fprintf(stderr, "cannot load %s: %lu\n", path, GetLastError());
        return 2;
    }
    platform::LoadFailure failure;
    if (!platform::DynamicLibrary::Load("gds32.dll", failure)) {
        std::fprintf(stderr, "DynamicLibrary::Load failed: %s\n", failure.reason.c_str());
        return 2;
    }
    FreeLibrary(own);
    std::printf("client=%s\n", GetModuleHandleA("gds32.dll") ? "kept" : "unloaded");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "dll-directory") == 0) return DllDirectory();
    if (argc == 3 && std::strcmp(argv[1], "loaded-client") == 0) return LoadedClient(argv[2]);
    std::fprintf(stderr, "usage: loader-probe dll-directory | loaded-client <gds32.dll>\n");
    return 2;
}
