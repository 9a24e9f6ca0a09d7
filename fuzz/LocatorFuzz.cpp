// The locator on any program path and any rep.ini values: it never fails, and
// its answer keeps its promises whatever the bytes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/FilePath.h"
#include "nettest/InstallationLocator.h"
#include "support/FakePlatform.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // program path, then the two values, separated by NUL bytes
    const std::string input(reinterpret_cast<const char*>(data), size);
    const auto first = input.find('\0');
    const auto second = first == std::string::npos ? std::string::npos : input.find('\0', first + 1);
    testing_support::FakePlatform platform;
    platform.modulePath = input.substr(0, first);
    const std::string application = first == std::string::npos ? "" : input.substr(first + 1, second - first - 1);
    const std::string banks = second == std::string::npos ? "" : input.substr(second + 1);
    if (!platform.modulePath.empty()) {
        const auto lead = static_cast<unsigned char>(platform.modulePath[0]);
        platform.leadBytes.AddRange(lead, lead);
    }

    // Whatever folder the locator derives, rep.ini is there with the two values.
    nettest::InstallationPaths probe;
    nettest::LocateInstallation(platform, probe);
    for (const auto& file : platform.existenceChecks) {
        platform.files.insert(file);
        platform.ini[file] = {{"Dirs/Application", application}, {"Dirs/Banques", banks}};
    }

    nettest::InstallationPaths paths{"x", "y", "z"};
    const auto result = nettest::LocateInstallation(platform, paths);
    // No "\\" character in the server's name, though a second byte may be 5C.
    Require(rtl::FindBackslash(paths.ServerName, 0, platform.leadBytes) == std::string::npos);
    // Local exactly when the path, in its plain form, holds no "\\" (two characters).
    const bool network = rtl::HoldsDoubleBackslash(rtl::NormaliseModulePath(platform.modulePath), platform.leadBytes);
    Require((result == nettest::LocateResult::Local) == !network);
    switch (result) {
        case nettest::LocateResult::Local:
            Require(paths.ServerName.empty() && paths.ApplicationPath.empty() && paths.BanksPath.empty());
            break;
        case nettest::LocateResult::Found:
            Require(paths.ApplicationPath == application.substr(0, 2047));
            Require(paths.BanksPath == banks.substr(0, 2047));
            break;
        case nettest::LocateResult::NoDescription:
            std::abort();  // rep.ini was put wherever it was looked for
        // "?" is in no computer's name: the attempts could not name the server
        case nettest::LocateResult::UnnamedFolder: Require(paths.ServerName.find('?') != std::string::npos); break;
        case nettest::LocateResult::ValueOutsideCodePage: std::abort();  // the fake holds every value
    }
    return 0;
}
