#include "support/FakePlatform.h"

namespace testing_support {
namespace {

class FakeIniFile : public nettest::IniFile {
public:
    FakeIniFile(const FakePlatform& platform, std::string path) : platform_(platform), path_(std::move(path)) {}

    std::optional<std::string> ReadString(const std::string& section, const std::string& key,
                                          const std::string& defaultValue) const override {
        const std::string read = path_ + "|" + section + "|" + key;
        platform_.iniReads.push_back(read);
        if (platform_.valuesOutsideCodePage.count(read) != 0) return std::nullopt;
        const auto file = platform_.ini.find(path_);
        if (file == platform_.ini.end()) return defaultValue;
        const auto value = file->second.find(section + "/" + key);
        if (value == file->second.end()) return defaultValue;
        return value->second;  // as the file holds it
    }

private:
    const FakePlatform& platform_;
    std::string path_;
};

}  // namespace

std::string FakePlatform::FullPathName(const std::string& path) const {
    ++fullPathCalls;
    return fullPathFails ? std::string() : path;
}

std::optional<std::string> FakePlatform::UniversalName(const std::string& path) const {
    const auto found = universalNames.find(path);
    if (found == universalNames.end()) return std::nullopt;
    return found->second;
}

std::optional<std::string> FakePlatform::DriveConnection(const std::string& drive) const {
    const auto found = driveConnections.find(drive);
    if (found == driveConnections.end()) return std::nullopt;
    return found->second;
}

bool FakePlatform::FileExists(const std::string& path) const {
    existenceChecks.push_back(path);
    return files.count(path) != 0;
}

std::unique_ptr<nettest::IniFile> FakePlatform::OpenIniFile(const std::string& path) const {
    return std::make_unique<FakeIniFile>(*this, path);
}

// Only the entries' own paths are answered, as a client may answer.
bool FakePlatform::DfsClientEntry(const std::string& path, nettest::DfsEntry& entry) const {
    dfsQueries.push_back(path);
    const auto found = dfsEntries.find(path);
    if (found == dfsEntries.end()) return false;
    entry = found->second;
    return true;
}

}  // namespace testing_support
