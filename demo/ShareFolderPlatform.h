#pragma once
// The locator's services for a program that runs as if started from a share:
// the share \\server\share is a Linux folder, and rep.ini is read from there.
#include <string>

#include "nettest/LocatorPlatform.h"

namespace demo {

class ShareFolderPlatform final : public nettest::LocatorPlatform {
public:
    // `programPath` as Windows would report it (\\server\share\…\tests.exe);
    // `shareRoot` is `\\server\share`, served from `folder`.
    ShareFolderPlatform(std::string programPath, std::string shareRoot, std::string folder);

    std::string ModuleFileName() const override { return programPath_; }
    std::string FullPathName(const std::string& path) const override { return path; }
    bool IsWindows95Family() const override { return false; }
    std::optional<std::string> UniversalName(const std::string&) const override { return std::nullopt; }
    std::optional<std::string> DriveConnection(const std::string&) const override { return std::nullopt; }
    std::optional<std::vector<nettest::DiskConnection>> ConnectedDisks() const override { return std::nullopt; }
    bool IsLeadByte(unsigned char) const override { return false; }
    bool FileExists(const std::string& path) const override;
    std::unique_ptr<nettest::IniFile> OpenIniFile(const std::string& path) const override;

private:
    // The Linux path of a path under the share; empty when it lies elsewhere.
    std::string LocalPath(const std::string& path) const;

    std::string programPath_, shareRoot_, folder_;
};

}  // namespace demo
