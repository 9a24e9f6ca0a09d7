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
#include "platform/win32/ShownPaths.h"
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
// path's separators are backslashes already (FileInFolder). A path under a
// folder the code page cannot name is loaded by its UTF-16 form.
template <typename Text>
HMODULE LoadByFullPathAs(const Text& path) {
    const DWORD flags = win32::FullPathLoadFlags(LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
    const auto load = [flags](const Text& file) {
        if constexpr (sizeof(file[0]) == 1)
            return LoadLibraryExA(file.c_str(), nullptr, flags);
        else
            return LoadLibraryExW(file.c_str(), nullptr, flags);
    };
    HMODULE module = load(path);
    const bool share = path.size() > 2 && path[0] == '\\' && path[1] == '\\' && path[2] != '?' && path[2] != '.';
    if (!module && share && GetLastError() == ERROR_INVALID_PARAMETER) {
        Text longForm;
        for (const char letter : std::string_view("\\\\?\\UNC")) longForm.push_back(letter);
        module = load(longForm + path.substr(1));
    }
    return module;
}

// The files as this process sees them. The i686 program on 64-bit Windows
// names the system folder by its ordinary name, and the file-system
// redirection of WOW64 leads it to SysWOW64, as for the system's own search.
// A path under the program's folder, where the code page cannot name it, is
// named by its UTF-16 form (ShownPaths).
class Win32LibraryFiles final : public LibraryFiles {
    win32::ShownPaths shown_;
    HMODULE module_ = nullptr;

    // What `use` gives for the path in the form the system is to be given:
    // its UTF-16 form below a folder shown with "?", or the path itself.
    template <typename Use>
    auto Named(const std::string& path, Use use) const {
        const auto wide = shown_.Named(path);
        return wide ? use(*wide) : use(path);
    }

public:
    bool IsFile(const std::string& path) const override {
        return Named(path, [](const auto& name) { return win32::IsFile(name); });
    }
    bool IsFolder(const std::string& path) const {
        return Named(path, [](const auto& name) { return win32::IsFolder(name); });
    }
    // The length of the path as the system is given it.
    std::size_t Length(const std::string& path) const {
        return Named(path, [](const auto& name) { return name.size(); });
    }
    HMODULE LoadModule(const std::string& path) const {
        return Named(path, [](const auto& name) { return LoadByFullPathAs(name); });
    }

    bool Load(const std::string& path, unsigned long& errorCode, std::string& errorText) override {
        module_ = LoadModule(path);
        if (module_) return true;
        errorCode = GetLastError();
        errorText = win32::SystemErrorText(errorCode);
        return false;
    }

    std::vector<unsigned char> Head(const std::string& path, std::size_t size) const override {
        return Named(path, [size](const auto& name) { return win32::FileHead(name, size); });
    }

    HMODULE Module() const { return module_; }
    win32::ShownPaths& Shown() { return shown_; }
};

// A Firebird 3 or later kit's gds32.dll (it exports fb_get_master_interface)
// has its fbclient.dll beside it, which the client's plugins import, loaded by
// their full path from the plugins folder below. With the process's search
// kept to the system folder, the system would not find it there; loaded now
// by its full path, the plugins' import is bound to it, as to any loaded
// module of that name. Nothing else comes from that folder by name. An older
// client (2.5 has no plugins) or a kit without plugins never loads it, so a
// stray or planted copy beside it is left alone. When it does not load, the
// client says so in its own words once it needs it. Returns false with
// `failure` filled only for a kit whose fbclient.dll path reaches MAX_PATH:
// the kit itself could not use it (it takes its root from GetModuleFileName
// in a MAX_PATH buffer and loads its plugins, longer paths still, by the
// ordinary form), so the start-up says so rather than fail at each attempt.
bool LoadClientsOwnLibrary(const std::string& clientPath, HMODULE client, const Win32LibraryFiles& files,
                           LoadFailure& failure) {
    constexpr std::string_view kOwnLibrary = "fbclient.dll";
    if (rtl::EqualIgnoringAsciiCase(rtl::FileNamePart(clientPath), kOwnLibrary)) return true;
    if (!GetProcAddress(client, "fb_get_master_interface")) return true;
    const std::string folder = FolderOfFile(clientPath);
    if (!files.IsFolder(FileInFolder(folder, "plugins"))) return true;
    const std::string path = FileInFolder(folder, kOwnLibrary);
    if (files.Length(path) >= MAX_PATH) {
        failure = LoadFailure{};
        failure.kind = LoadFailure::Kind::CannotLoad;
        failure.folder = folder;
        failure.file = path;
        failure.errorCode = ERROR_FILENAME_EXCED_RANGE;
        failure.reason = win32::SystemErrorText(failure.errorCode);
        return false;
    }
    if (files.IsFile(path)) files.LoadModule(path);
    return true;
}

SearchPlaces SystemSearchPlaces(win32::ShownPaths& shown) {
    SearchPlaces places;
    // The module's path may come in a \\?\ or UNC\ form, which names no folder
    // to load from. A folder the code page cannot name is searched all the
    // same, through its UTF-16 form.
    places.programFolder = FolderOfFile(rtl::NormaliseModulePath(win32::ProgramPathInAnsi(shown).path));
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
    Win32LibraryFiles files;
    if (fileName.size() == name.size()) {
        places = SystemSearchPlaces(files.Shown());
        folders = SearchFolders(places);
    } else {
        const std::string folder = FolderOfFile(name);
        // A relative path would depend on the current directory.
        if (IsAbsoluteFolder(folder)) folders.push_back(folder);
    }
    if (const auto loaded = SearchAndLoad(folders, fileName, files, failure)) {
        if (!LoadClientsOwnLibrary(*loaded, files.Module(), files, failure)) return nullptr;
        return std::make_unique<Win32Library>(files.Module());
    }
    // The file is named to a person, who looks for it where it lies.
    const std::string redirected = RedirectedSystemFolder();
    NameWhereItLies(failure, places.systemFolder, redirected);
    if (!redirected.empty() && IsAbsoluteFolder(places.windowsFolder))
        LookInNativeSystemFolder(FileInFolder(places.windowsFolder, "Sysnative"), places.systemFolder, fileName, files,
                                 failure);
    return nullptr;
}

}  // namespace platform
