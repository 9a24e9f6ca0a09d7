#include "ShareFolderPlatform.h"

#include <sys/stat.h>

#include <cctype>
#include <fstream>

namespace demo {
namespace {

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

bool SameAsciiText(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Just enough of an INI reader for rep.ini: [section] and key=value lines.
class IniText final : public nettest::IniFile {
public:
    explicit IniText(std::string file) : file_(std::move(file)) {}

    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& defaultValue) const override {
        std::ifstream in(file_, std::ios::binary);
        std::string current;
        for (std::string line; std::getline(in, line);) {
            line = Trim(line);
            if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
                current = line.substr(1, line.size() - 2);
            } else if (const auto eq = line.find('='); eq != std::string::npos && SameAsciiText(current, section) &&
                                                       SameAsciiText(Trim(line.substr(0, eq)), key)) {
                return Trim(line.substr(eq + 1)).substr(0, 2047);
            }
        }
        return defaultValue;
    }

private:
    std::string file_;
};

}  // namespace

ShareFolderPlatform::ShareFolderPlatform(std::string programPath, std::string shareRoot, std::string folder)
    : programPath_(std::move(programPath)), shareRoot_(std::move(shareRoot)), folder_(std::move(folder)) {}

std::string ShareFolderPlatform::LocalPath(const std::string& path) const {
    if (path.size() < shareRoot_.size() || !SameAsciiText(path.substr(0, shareRoot_.size()), shareRoot_))
        return {};
    std::string local = folder_ + path.substr(shareRoot_.size());
    for (char& c : local)
        if (c == '\\') c = '/';
    return local;
}

bool ShareFolderPlatform::FileExists(const std::string& path) const {
    const std::string local = LocalPath(path);
    struct stat info {};
    return !local.empty() && stat(local.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::unique_ptr<nettest::IniFile> ShareFolderPlatform::OpenIniFile(const std::string& path) const {
    return std::make_unique<IniText>(LocalPath(path));
}

}  // namespace demo
