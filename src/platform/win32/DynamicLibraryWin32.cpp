#include <windows.h>

#include <string_view>
#include <vector>

#include "common/AsciiCase.h"
#include "common/FilePath.h"
#include "common/GrowingBuffer.h"
#include "platform/DynamicLibrary.h"
#include "platform/LibrarySearch.h"
#include "platform/win32/FileAttributes.h"
#include "platform/win32/FileHead.h"
#include "platform/win32/LibraryLoadFlags.h"
#include "platform/win32/ModuleFileName.h"
#include "platform/win32/SystemError.h"

namespace platform {
namespace {

// The module is never freed: it stays until the process ends.
class Win32Library final : public DynamicLibrary {
public:
    explicit Win32Library(HMODULE module) : module_(module) {}
    Win32Library(const Win32Library&) = delete;
    Win32Library& operator=(const Win32Library&) = delete;

    void* Symbol(const char* name, unsigned long& errorCode, std::string& errorText) const override {
        FARPROC address = GetProcAddress(module_, name);
        if (!address) {
            errorCode = GetLastError();
            errorText = win32::SystemErrorText(errorCode);
        }
        return reinterpret_cast<void*>(address);
    }

private:
    HMODULE module_;
};

// No box from the system ("no disk" for a removable drive on PATH, "cannot
// find", "bad image") while files are tried: the caller reports the failure.
class QuietSystemErrors {
public:
    QuietSystemErrors() : previous_(SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX)) {}
    ~QuietSystemErrors() { SetErrorMode(previous_); }
    QuietSystemErrors(const QuietSystemErrors&) = delete;
    QuietSystemErrors& operator=(const QuietSystemErrors&) = delete;

private:
    UINT previous_;
};

// A text the system writes into a buffer and whose length it returns, or the
// size it needs when the buffer is too small; empty when it gives none. No
// such text (a folder, PATH) is longer than an environment variable may be.
// The query is a plain function: one copy of the loop serves them all.
std::string SystemText(DWORD (*query)(char* buffer, DWORD size)) {
    constexpr std::size_t kLongest = 32768;
    const auto buffer = rtl::FillGrowing(MAX_PATH + 1, kLongest, [&](char* data, std::size_t size) {
        const DWORD length = query(data, static_cast<DWORD>(size));
        if (length == 0) return rtl::FillAnswer::Failed();
        if (length >= size) return rtl::FillAnswer::NeedsSize(length);
        return rtl::FillAnswer::Done(length);
    });
    return buffer ? std::string(buffer->begin(), buffer->end()) : std::string();
}

// A library by its full path; its own imports are then looked for beside it
// (a client ships its run-time DLLs there), then in the system folder, never
// beside the program. A share's file is named in its ordinary form, as the
// system gives it back to the library (GetModuleFileName, where a client
// takes its root from, in MAX_PATH buffers); only when that form is refused
// as a parameter (Wine with the search flags: error 87) is it named in the
// long form \\?\UNC\server\share\..., which the system takes as it is: the
// path's separators are backslashes already (FileInFolder).
HMODULE LoadByFullPath(const std::string& path) {
    const DWORD flags = win32::FullPathLoadFlags(LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
    HMODULE module = LoadLibraryExA(path.c_str(), nullptr, flags);
    const bool share = path.size() > 2 && path[0] == '\\' && path[1] == '\\' && path[2] != '?' && path[2] != '.';
    if (!module && share && GetLastError() == ERROR_INVALID_PARAMETER)
        module = LoadLibraryExA(("\\\\?\\UNC" + path.substr(1)).c_str(), nullptr, flags);
    return module;
}

// A Firebird kit's gds32.dll has its fbclient.dll beside it, which the
// client's plugins import, loaded by their full path from a plugins folder
// below. With the process's search kept to the system folder, the system
// would not find it there; loaded now by its full path, the plugins' import
// is bound to it, as to any loaded module of that name. Nothing else comes
// from that folder by name. When it does not load, the client says so in its
// own words once it needs it.
void LoadClientsOwnLibrary(const std::string& clientPath) {
    constexpr std::string_view kOwnLibrary = "fbclient.dll";
    if (rtl::EqualIgnoringAsciiCase(rtl::FileNamePart(clientPath), kOwnLibrary)) return;
    const std::string path = FileInFolder(FolderOfFile(clientPath), kOwnLibrary);
    if (win32::IsFile(path)) LoadByFullPath(path);
}

// The files as this process sees them. The i686 program on 64-bit Windows
// names the system folder by its ordinary name, and the file-system
// redirection of WOW64 leads it to SysWOW64, as for the system's own search.
class Win32LibraryFiles final : public LibraryFiles {
public:
    bool IsFile(const std::string& path) const override { return win32::IsFile(path); }

    bool Load(const std::string& path, unsigned long& errorCode, std::string& errorText) override {
        module_ = LoadByFullPath(path);
        if (module_) return true;
        errorCode = GetLastError();
        errorText = win32::SystemErrorText(errorCode);
        return false;
    }

    std::vector<unsigned char> Head(const std::string& path, std::size_t size) const override {
        return win32::FileHead(path, size);
    }

    HMODULE Module() const { return module_; }

private:
    HMODULE module_ = nullptr;
};

SearchPlaces SystemSearchPlaces() {
    SearchPlaces places;
    // The module's path may come in a \\?\ or UNC\ form, which names no folder
    // to load from; a folder that the code page cannot name is not searched.
    const ProgramPath program = win32::ProgramPathInAnsi();
    (program.nameable ? places.programFolder : places.unnamedProgramFolder) =
        FolderOfFile(rtl::NormaliseModulePath(program.path));
    places.systemFolder =
        SystemText([](char* buffer, DWORD size) -> DWORD { return GetSystemDirectoryA(buffer, size); });
    // The Windows folder that the system searches is the shared one: with
    // Terminal Services, GetWindowsDirectory may give a folder of the user's.
    places.windowsFolder =
        SystemText([](char* buffer, DWORD size) -> DWORD { return GetSystemWindowsDirectoryA(buffer, size); });
    places.pathVariable =
        SystemText([](char* buffer, DWORD size) { return GetEnvironmentVariableA("PATH", buffer, size); });
    return places;
}

// Where the 32-bit program's system folder really lies on 64-bit Windows
// (SysWOW64, where WOW64 sends it); empty when nothing is redirected.
std::string RedirectedSystemFolder() {
#if defined(_WIN64)
    return {};
#else
    BOOL wow64 = FALSE;
    if (!IsWow64Process(GetCurrentProcess(), &wow64) || !wow64) return {};
    return SystemText([](char* buffer, DWORD size) -> DWORD { return GetSystemWow64DirectoryA(buffer, size); });
#endif
}

}  // namespace

std::unique_ptr<DynamicLibrary> DynamicLibrary::Load(const std::string& name, LoadFailure& failure) {
    const QuietSystemErrors quiet;
    // A module of that name in the process already is the one, as for the
    // system's own search; loading another copy would give two clients. Pinned,
    // as whoever loaded it may free it: it stays until the process ends.
    HMODULE loaded = nullptr;
    if (GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_PIN, name.c_str(), &loaded))
        return std::make_unique<Win32Library>(loaded);

    const std::string fileName(rtl::FileNamePart(name));
    std::vector<std::string> folders;
    SearchPlaces places;
    if (fileName.size() == name.size()) {
        places = SystemSearchPlaces();
        folders = SearchFolders(places);
    } else {
        const std::string folder = FolderOfFile(name);
        // A relative path would depend on the current directory.
        if (IsAbsoluteFolder(folder)) folders.push_back(folder);
    }
    Win32LibraryFiles files;
    if (const auto loaded = SearchAndLoad(folders, fileName, files, failure)) {
        LoadClientsOwnLibrary(*loaded);
        return std::make_unique<Win32Library>(files.Module());
    }
    // The file is named to a person, who looks for it where it lies.
    const std::string redirected = RedirectedSystemFolder();
    NameWhereItLies(failure, places.systemFolder, redirected);
    NameUnsearchedProgramFolder(places, failure);
    if (!redirected.empty() && IsAbsoluteFolder(places.windowsFolder))
        LookInNativeSystemFolder(FileInFolder(places.windowsFolder, "Sysnative"), places.systemFolder, fileName, files,
                                 failure);
    return nullptr;
}

}  // namespace platform
