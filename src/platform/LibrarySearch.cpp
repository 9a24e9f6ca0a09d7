#include "platform/LibrarySearch.h"

#include <algorithm>

#include "common/AsciiCase.h"
#include "common/FilePath.h"
#include "platform/ImageMachine.h"

namespace platform {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

std::string WithBackslashes(std::string_view path) {
    std::string result(path);
    std::replace(result.begin(), result.end(), '/', '\\');
    return result;
}

// The same folder for the file system: letter case, slashes and trailing
// separators aside. Only single-byte letters are folded: the second byte of a
// double-byte character may look like an ASCII letter or a backslash, and no
// such byte is ever "/".
std::string FolderKey(std::string_view folder, const rtl::LeadBytes& leadBytes) {
    std::string key = WithBackslashes(folder);
    while (key.size() > 1 && rtl::EndsWithBackslash(key, leadBytes)) key.pop_back();
    return rtl::LowerAscii(key, leadBytes);
}

}  // namespace

bool IsAbsoluteFolder(std::string_view folder) {
    const bool drivePath =
        folder.size() >= 3 && rtl::IsAsciiLetter(folder[0]) && folder[1] == ':' && IsSeparator(folder[2]);
    const bool uncPath =
        folder.size() >= 3 && IsSeparator(folder[0]) && IsSeparator(folder[1]) && !IsSeparator(folder[2]);
    return drivePath || uncPath;
}

std::vector<std::string> AbsoluteFoldersOfPath(std::string_view path) {
    std::vector<std::string> folders;
    while (!path.empty()) {
        const auto end = path.find(';');
        std::string_view entry = path.substr(0, end);
        path = end == std::string_view::npos ? std::string_view{} : path.substr(end + 1);

        while (!entry.empty() && (entry.front() == ' ' || entry.front() == '"')) entry.remove_prefix(1);
        while (!entry.empty() && (entry.back() == ' ' || entry.back() == '"')) entry.remove_suffix(1);
        if (IsAbsoluteFolder(entry)) folders.emplace_back(entry);
    }
    return folders;
}

std::string FolderOfFile(std::string_view path, const rtl::LeadBytes& leadBytes) {
    const std::size_t length = rtl::FolderPartLength(path, leadBytes);
    // "C:" alone would mean that drive's current directory: no folder of its own.
    if (length == 0 || path[length - 1] == ':') return {};
    // A drive's root keeps its separator.
    if (length == 3 && path[1] == ':') return std::string(path.substr(0, 3));
    return std::string(path.substr(0, length - 1));
}

std::string FileInFolder(std::string_view folder, std::string_view fileName, const rtl::LeadBytes& leadBytes) {
    std::string path = WithBackslashes(folder);
    while (rtl::EndsWithBackslash(path, leadBytes)) path.pop_back();
    path += '\\';
    path += fileName;
    return path;
}

std::vector<std::string> SearchFolders(const SearchPlaces& places, const rtl::LeadBytes& leadBytes) {
    std::vector<std::string> candidates{places.programFolder, places.systemFolder};
    if (IsAbsoluteFolder(places.windowsFolder))
        candidates.push_back(FileInFolder(places.windowsFolder, "System", leadBytes));
    candidates.push_back(places.windowsFolder);
    for (std::string& folder : AbsoluteFoldersOfPath(places.pathVariable)) candidates.push_back(std::move(folder));

    std::vector<std::string> folders;
    std::vector<std::string> seen;
    for (std::string& folder : candidates) {
        if (!IsAbsoluteFolder(folder)) continue;
        std::string key = FolderKey(folder, leadBytes);
        if (std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
        seen.push_back(std::move(key));
        folders.push_back(std::move(folder));
    }
    return folders;
}

std::string FolderOnDisk(const std::string& folder, std::string_view systemFolder,
                         std::string_view redirectedSystemFolder, const rtl::LeadBytes& leadBytes) {
    if (redirectedSystemFolder.empty() || FolderKey(folder, leadBytes) != FolderKey(systemFolder, leadBytes))
        return folder;
    return std::string(redirectedSystemFolder);
}

void NameWhereItLies(LoadFailure& failure, std::string_view systemFolder, std::string_view redirectedSystemFolder,
                     const rtl::LeadBytes& leadBytes) {
    std::string onDisk = FolderOnDisk(failure.folder, systemFolder, redirectedSystemFolder, leadBytes);
    if (onDisk == failure.folder) return;
    failure.file = FileInFolder(onDisk, rtl::FileNamePart(failure.file, leadBytes), leadBytes);
    failure.folder = std::move(onDisk);
}

void LookInNativeSystemFolder(std::string_view nativeSystemFolder, std::string_view systemFolder,
                              std::string_view fileName, const LibraryFiles& files, LoadFailure& failure,
                              const rtl::LeadBytes& leadBytes) {
    if (failure.kind != LoadFailure::Kind::NotFound || nativeSystemFolder.empty()) return;
    const std::string path = FileInFolder(nativeSystemFolder, fileName, leadBytes);
    if (!files.IsFile(path)) return;
    const auto machine = ImageMachine(files.Head(path, kImageHeadSize));
    if (!machine || *machine == kProgramMachine) return;
    failure = {LoadFailure::Kind::NotForThisProgram,
               std::string(systemFolder),
               FileInFolder(systemFolder, fileName, leadBytes),
               machine,
               kProgramMachine,
               kBadImageFormat,
               {}};
}

std::optional<std::string> SearchAndLoad(const std::vector<std::string>& folders, std::string_view fileName,
                                         LibraryFiles& files, LoadFailure& failure, const rtl::LeadBytes& leadBytes) {
    std::optional<LoadFailure> refused;
    for (const std::string& folder : folders) {
        const std::string path = FileInFolder(folder, fileName, leadBytes);
        if (!files.IsFile(path)) continue;
        unsigned long code = 0;
        std::string text;
        if (files.Load(path, code, text)) return path;

        LoadFailure here;
        here.folder = folder;
        here.file = path;
        here.programMachine = kProgramMachine;
        here.errorCode = code;
        here.reason = std::move(text);
        if (code != kBadImageFormat) {
            here.kind = LoadFailure::Kind::CannotLoad;
            failure = std::move(here);
            return std::nullopt;
        }
        if (!refused) {
            here.kind = LoadFailure::Kind::NotForThisProgram;
            const std::vector<unsigned char> head = files.Head(path, kImageHeadSize);
            here.machine = ImageMachine(head);
            refused = std::move(here);
        }
    }
    failure = refused ? std::move(*refused) : LoadFailure{};
    failure.programMachine = kProgramMachine;
    return std::nullopt;
}

}  // namespace platform
