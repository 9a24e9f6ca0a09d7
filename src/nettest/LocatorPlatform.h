#pragma once
// What the installation locator needs of the operating system. Each service
// answers plainly; the decisions built on them live in the locator's rules.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/LeadBytes.h"
#include "platform/ProgramPath.h"
#include "nettest/DfsEntry.h"

namespace nettest {

// A reader of one INI file; releasing it lets the system drop its cached copy.
class IniFile {
public:
    virtual ~IniFile() = default;
    // The value, or `defaultValue` when the section, the key or the file is
    // missing or unreadable; nothing when the value is outside the ANSI code
    // page (never a look-alike). A reader may return more of a long value than
    // the locator keeps.
    virtual std::optional<std::string> ReadString(const std::string& section, const std::string& key,
                                                  const std::string& defaultValue) const = 0;
};

// A connected network drive, as the Windows 95 family enumerates them.
struct DiskConnection {
    std::string LocalName;   // "Z:"
    std::string RemoteName;  // "\\SERVEUR\Partage"
};

class LocatorPlatform {
public:
    virtual ~LocatorPlatform() = default;

    // The running program's file, as the system reports it for its own module
    // (possibly in a \\?\ or UNC\ form), however long, in the ANSI code page:
    // the path, or its short form, or its folder only as that code page shows
    // it. Every service below names a path that begins with that shown folder
    // (or with a universal form made of it) by the folder's UTF-16 form.
    virtual platform::ProgramPath ModuleFileName() const = 0;
    // Absolute, normalised form of a path; empty text when it cannot be made.
    virtual std::string FullPathName(const std::string& path) const = 0;
    // Windows 95, 98 and Me: drive letters are turned into universal names by
    // enumerating the connected disks.
    virtual bool IsWindows95Family() const = 0;
    // \\server\share\rest for a path on a network drive; nothing otherwise.
    virtual std::optional<std::string> UniversalName(const std::string& path) const = 0;
    // \\server\share that a drive ("Z:") is connected to; nothing otherwise.
    virtual std::optional<std::string> DriveConnection(const std::string& drive) const = 0;
    // The connected disk resources; nothing when they cannot be enumerated.
    virtual std::optional<std::vector<DiskConnection>> ConnectedDisks() const = 0;
    // The bytes that start a double-byte character in the ANSI code page.
    virtual rtl::LeadBytes CodePageLeadBytes() const = 0;
    // True only for a file that exists and can be examined; false for folders.
    virtual bool FileExists(const std::string& path) const = 0;
    // Opening tests nothing: reading a missing file gives the defaults.
    virtual std::unique_ptr<IniFile> OpenIniFile(const std::string& path) const = 0;
    // The DFS entry that the client gives for a universal path; false (and
    // `entry` as it was) when the path lies under no namespace, when the
    // client refuses that path, or when there is no client to ask. Reads the
    // workstation's own cache.
    virtual bool DfsClientEntry(const std::string& path, DfsEntry& entry) const = 0;
};

}  // namespace nettest
