#include "platform/win32/RegistryIdentitySettings.h"

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "common/Ansi.h"
#include "common/Exception.h"
#include "platform/win32/ProtectedPassword.h"

namespace platform::win32 {

const char* const RegistryIdentitySettings::kKeyPath = "Software\\Krovan\\KVT\\Tests";

namespace {

constexpr auto kUnreadablePassword =
    rtl::ToAnsi(u8"Mot de passe illisible dans les réglages du programme (registre) : ");

class RegistryKey {
public:
    RegistryKey(HKEY root, const char* path) {
        if (RegOpenKeyExA(root, path, 0, KEY_QUERY_VALUE, &key_) != ERROR_SUCCESS) key_ = nullptr;
    }
    ~RegistryKey() {
        if (key_) RegCloseKey(key_);
    }
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;

    std::optional<std::string> ReadString(const char* name) const {
        if (!key_) return std::nullopt;
        DWORD type = 0;
        DWORD size = 0;
        if (RegQueryValueExA(key_, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return std::nullopt;
        if (type != REG_SZ && type != REG_EXPAND_SZ) return std::nullopt;
        std::vector<char> data(size + 1, '\0');
        if (RegQueryValueExA(key_, name, nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size) !=
            ERROR_SUCCESS)
            return std::nullopt;
        return std::string(data.data());  // up to the terminator, which may or may not be stored
    }

private:
    HKEY key_ = nullptr;
};

std::optional<std::string> ReadSetting(const char* name) {
    for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE})
        if (auto value = RegistryKey(root, RegistryIdentitySettings::kKeyPath).ReadString(name)) return value;
    return std::nullopt;
}

nettest::Identity ReadIdentity(const char* userValue, const char* passwordValue, nettest::Identity identity) {
    if (auto user = ReadSetting(userValue)) identity.UserName = *user;
    if (auto stored = ReadSetting(passwordValue)) {
        auto password = UnprotectPassword(*stored);
        if (!password) throw rtl::Exception(std::string(kUnreadablePassword) + passwordValue);
        identity.Password = std::move(*password);
    }
    return identity;
}

}  // namespace

nettest::Identity RegistryIdentitySettings::SystemIdentity() const {
    return ReadIdentity("SystemUserName", "SystemPassword", nettest::DefaultSystemIdentity());
}

nettest::Identity RegistryIdentitySettings::ApplicationIdentity() const {
    return ReadIdentity("ApplicationUserName", "ApplicationPassword", nettest::DefaultApplicationIdentity());
}

}  // namespace platform::win32
