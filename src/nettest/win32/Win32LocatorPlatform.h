#pragma once
// The installation locator's services on Windows.
#include "nettest/LocatorPlatform.h"
#include "platform/win32/ShownPaths.h"

namespace nettest::win32 {

class Win32LocatorPlatform final : public nettest::LocatorPlatform {
public:
    platform::ProgramPath ModuleFileName() const override;
    std::string FullPathName(const std::string& path) const override;
    bool IsWindows95Family() const override;
    std::optional<std::string> UniversalName(const std::string& path) const override;
    std::optional<std::string> DriveConnection(const std::string& drive) const override;
    std::optional<std::vector<nettest::DiskConnection>> ConnectedDisks() const override;
    rtl::LeadBytes CodePageLeadBytes() const override;
    bool FileExists(const std::string& path) const override;
    std::unique_ptr<nettest::IniFile> OpenIniFile(const std::string& path) const override;
    bool DfsClientEntry(const std::string& path, nettest::DfsEntry& entry) const override;

private:
    // The forms shown of the folders the code page cannot name, given out by
    // the services above and named again by them.
    mutable platform::win32::ShownPaths shown_;
};

}  // namespace nettest::win32
