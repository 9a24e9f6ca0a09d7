#pragma once
// The search for a library named by its file name alone, made by the program
// itself in the order of the system's ordinary search for a desktop program
// (safe search mode): the program's folder, the system folder, the 16-bit
// system folder, the Windows folder, then each folder of PATH in order. The
// current directory, which may be any folder, is never searched. A file of the
// other architecture (a 32-bit client beside the 64-bit program) is passed over.
//
// Every rule that looks for a separator knows the lead bytes of the ANSI code
// page (the workstation's unless given): a "\\" byte may be the second byte of
// a double-byte character. Only the decisions live here; the system's side (which folders, does a file
// exist, load it, read it) is LibraryFiles and the places it names.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/LeadBytes.h"

namespace platform {

// The places the system names for the search.
struct SearchPlaces {
    std::string programFolder;  // the folder the running program was loaded from
    std::string systemFolder;   // GetSystemDirectory
    std::string windowsFolder;  // the shared Windows folder (GetSystemWindowsDirectory)
    std::string pathVariable;   // the value of PATH
};

// Why no library was loaded.
struct LoadFailure {
    enum class Kind {
        NotFound,           // no such file in any folder
        NotForThisProgram,  // only files the system refuses as not an image for this program
        CannotLoad,         // the first usable-looking file failed to load
    };
    Kind kind = Kind::NotFound;
    std::string folder;                    // the folder of the file meant (not for NotFound)
    std::string file;                      // that file's full path (not for NotFound)
    std::optional<std::uint16_t> machine;  // NotForThisProgram: the file's PE machine, when readable
    std::uint16_t programMachine = 0;      // the machine this program is built for
    unsigned long errorCode = 0;           // the system's error number (not for NotFound)
    std::string reason;                    // the system's text
};

// The system's side of the search.
class LibraryFiles {
public:
    virtual ~LibraryFiles() = default;
    // A file (not a folder) of that full path exists.
    virtual bool IsFile(const std::string& path) const = 0;
    // Loads the library of that full path and keeps it; on failure returns
    // false with the system's error number and text.
    virtual bool Load(const std::string& path, unsigned long& errorCode, std::string& errorText) = 0;
    // Up to `size` bytes from the start of the file; fewer when it is shorter
    // or cannot be read.
    virtual std::vector<unsigned char> Head(const std::string& path, std::size_t size) const = 0;
};

// The system's error number for a file that is not an image this program can
// load (ERROR_BAD_EXE_FORMAT): a DLL of the other architecture gives it.
inline constexpr unsigned long kBadImageFormat = 193;
// How much of such a file is read to find its PE header.
inline constexpr std::size_t kImageHeadSize = 64 * 1024;

// The folders of a PATH value that name a place on their own: "C:\..." or
// "\\server\share\...", quotes and blanks around them removed; relative and
// drive-relative entries ("bin", "C:bin", "\bin") are left out.
std::vector<std::string> AbsoluteFoldersOfPath(std::string_view path);

// "C:\..." or "\\server\...": a folder that does not depend on the current
// directory or drive.
bool IsAbsoluteFolder(std::string_view folder);

// The folder part of a file's path, without its last separator; empty when
// the path has no folder part. "C:\tests.exe" gives "C:\".
std::string FolderOfFile(std::string_view path, const rtl::LeadBytes& leadBytes = rtl::WorkstationLeadBytes());

// The file in that folder: one backslash between them, none doubled; forward
// slashes become backslashes, as LoadLibraryEx wants a path.
std::string FileInFolder(std::string_view folder, std::string_view fileName,
                         const rtl::LeadBytes& leadBytes = rtl::WorkstationLeadBytes());

// The folders to search, in order: the program's folder, the system folder,
// the Windows folder's "System", the Windows folder, then PATH's absolute
// folders. Empty and relative places are left out, and so is a folder named a
// second time (letter case, slashes and trailing separators aside).
std::vector<std::string> SearchFolders(const SearchPlaces& places,
                                       const rtl::LeadBytes& leadBytes = rtl::WorkstationLeadBytes());

// The folder where the files found in `folder` really lie, as a person would
// look for them: the 32-bit program on 64-bit Windows names the system folder
// (System32) and the system sends it to `redirectedSystemFolder` (SysWOW64),
// given empty where nothing is redirected.
std::string FolderOnDisk(const std::string& folder, std::string_view systemFolder,
                         std::string_view redirectedSystemFolder,
                         const rtl::LeadBytes& leadBytes = rtl::WorkstationLeadBytes());

// The failure named where its file lies: its folder by FolderOnDisk, and its
// file in that folder.
void NameWhereItLies(LoadFailure& failure, std::string_view systemFolder, std::string_view redirectedSystemFolder,
                     const rtl::LeadBytes& leadBytes = rtl::WorkstationLeadBytes());

// The 32-bit program on 64-bit Windows never sees the real system folder by
// its ordinary name, where a 64-bit client is usually installed; it sees it
// as `nativeSystemFolder` (%windir%\Sysnative). When nothing was found, a
// file there of another machine than this program's makes the failure
// NotForThisProgram, in `systemFolder` (System32) as a person names it. Does
// nothing for an empty `nativeSystemFolder` (no redirection).
void LookInNativeSystemFolder(std::string_view nativeSystemFolder, std::string_view systemFolder,
                              std::string_view fileName, const LibraryFiles& files, LoadFailure& failure,
                              const rtl::LeadBytes& leadBytes = rtl::WorkstationLeadBytes());

// Tries `fileName` in each folder in order. A missing file is passed over; a
// file the system refuses as not an image for this program is passed over and
// remembered; the first other file decides: it is loaded, or its failure ends
// the search, as the system's own search ends at the first file it finds.
// Returns the full path of the file loaded, or nothing with `failure` filled
// (the first refused file when only refused files were found).
std::optional<std::string> SearchAndLoad(const std::vector<std::string>& folders, std::string_view fileName,
                                         LibraryFiles& files, LoadFailure& failure,
                                         const rtl::LeadBytes& leadBytes = rtl::WorkstationLeadBytes());

}  // namespace platform
