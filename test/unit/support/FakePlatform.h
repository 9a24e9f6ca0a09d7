#pragma once
// The locator's services over an imaginary workstation: a program path,
// network drives, files and INI contents, with a count of what was asked.
#include <map>
#include <set>
#include <string>

#include "nettest/LocatorPlatform.h"

namespace testing_support {

class FakePlatform : public nettest::LocatorPlatform {
public:
    // The workstation.
    std::string modulePath;
    bool fullPathFails = false;
    bool windows95 = false;
    std::map<std::string, std::string> universalNames;    // path → universal name
    std::map<std::string, std::string> driveConnections;  // "Z:" → \\SERVER\share
    std::optional<std::vector<nettest::DiskConnection>> connectedDisks = std::vector<nettest::DiskConnection>{};
    rtl::LeadBytes leadBytes;                                       // of its ANSI code page
    std::set<std::string> files;                                    // existing files
    std::map<std::string, std::map<std::string, std::string>> ini;  // path → "Section/Key" → value
    std::set<std::string> valuesOutsideCodePage;                    // "path|Section|Key" it cannot hold
    std::map<std::string, nettest::DfsEntry> dfsEntries;            // path the DFS client answers for → entry

    // What the locator asked.
    mutable int fullPathCalls = 0;
    mutable std::vector<std::string> existenceChecks;
    mutable std::vector<std::string> iniReads;  // "path|Section|Key"
    mutable std::vector<std::string> dfsQueries;

    platform::ProgramPath ModuleFileName() const override { return {modulePath}; }
    std::string FullPathName(const std::string& path) const override;
    bool IsWindows95Family() const override { return windows95; }
    std::optional<std::string> UniversalName(const std::string& path) const override;
    std::optional<std::string> DriveConnection(const std::string& drive) const override;
    std::optional<std::vector<nettest::DiskConnection>> ConnectedDisks() const override { return connectedDisks; }
    rtl::LeadBytes CodePageLeadBytes() const override { return leadBytes; }
    bool FileExists(const std::string& path) const override;
    std::unique_ptr<nettest::IniFile> OpenIniFile(const std::string& path) const override;
    bool DfsClientEntry(const std::string& path, nettest::DfsEntry& entry) const override;
};

}  // namespace testing_support
