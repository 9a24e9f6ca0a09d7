#include "nettest/win32/RegistryIdentitySettings.h"

#include <windows.h>

#include <cstring>
#include <cwchar>
#include <string>

#include "common/GrowingBuffer.h"
#include "nettest/IdentityResolution.h"
#include "platform/win32/ExactAnsi.h"
#include "platform/win32/ProtectedPassword.h"
#include "platform/win32/SystemError.h"
#include "platform/win32/UniqueHandle.h"

namespace nettest::win32 {

using platform::win32::SystemErrorText;
using platform::win32::ToAnsiExactly;
using platform::win32::UniqueRegistryKey;
using platform::win32::UnprotectPassword;
using platform::win32::UnprotectResult;

const char* const RegistryIdentitySettings::kKeyPath = "Software\\Krovan\\KVT\\Tests";

namespace {

using nettest::SettingAnswer;
using nettest::SettingFault;

// In bytes. A user name fits the first buffer; a protected password (several
// hundred bytes) is read again at the size it asks for. A value longer than
// the limit is none of ours.
constexpr std::size_t kFirstValueBuffer = 256;
constexpr std::size_t kLongestValue = 64 * 1024;

// The value names are ASCII.
std::wstring Widen(std::string_view ascii) { return std::wstring(ascii.begin(), ascii.end()); }

SettingAnswer Unreadable(LONG status) {
    return SettingAnswer::Failure(SettingFault::Unreadable, SystemErrorText(static_cast<unsigned long>(status)));
}

// One hive's key. KEY_WOW64_64KEY: the 64-bit view, also from the 32-bit
// program, which would otherwise read HKLM\Software\WOW6432Node\...
// HKCU\Software is shared by both views (Windows 7 and later), and 32-bit
// Windows ignores the flag: it is harmless there.
class RegistryHive final : public nettest::SettingsHive {
public:
    RegistryHive(HKEY root, const char* rootName, bool machineWide)
        : root_(root),
          name_(std::string(rootName) + "\\" + RegistryIdentitySettings::kKeyPath),
          keyPath_(Widen(RegistryIdentitySettings::kKeyPath)),
          machineWide_(machineWide) {}

    std::string Name() const override { return name_; }
    bool MachineWide() const override { return machineWide_; }

    SettingAnswer Read(std::string_view valueName, std::string& text) const override {
        HKEY openedKey = nullptr;
        const LONG opened = RegOpenKeyExW(root_, keyPath_.c_str(), 0, KEY_QUERY_VALUE | KEY_WOW64_64KEY, &openedKey);
        if (opened == ERROR_FILE_NOT_FOUND) return SettingAnswer::Missing();
        if (opened != ERROR_SUCCESS) return Unreadable(opened);
        const UniqueRegistryKey key(openedKey);

        // Read again as long as the value is larger than the buffer: it may
        // also have grown since the last read.
        const std::wstring name = Widen(valueName);
        LONG status = ERROR_SUCCESS;
        DWORD type = REG_NONE;
        const auto data = rtl::FillGrowing(kFirstValueBuffer, kLongestValue, [&](char* buffer, std::size_t size) {
            DWORD given = static_cast<DWORD>(size);
            status = RegQueryValueExW(key.get(), name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buffer), &given);
            if (status == ERROR_SUCCESS) return rtl::FillAnswer::Done(given);
            if (status == ERROR_MORE_DATA) return rtl::FillAnswer::NeedsSize(given);
            return rtl::FillAnswer::Failed();
        });
        if (status == ERROR_FILE_NOT_FOUND) return SettingAnswer::Missing();
        if (status != ERROR_SUCCESS && status != ERROR_MORE_DATA) return Unreadable(status);
        // Only REG_SZ: a REG_EXPAND_SZ would not be expanded, which is not what
        // its writer meant, and the other types hold no text.
        if (type != REG_SZ) return SettingAnswer::Failure(SettingFault::NotText);
        if (!data) return Unreadable(ERROR_MORE_DATA);  // longer than any setting of ours

        // The text ends at the first terminator, which the data may lack; an
        // odd last byte is no character.
        std::wstring value(data->size() / sizeof(wchar_t), L'\0');
        std::memcpy(value.data(), data->data(), value.size() * sizeof(wchar_t));
        value.resize(std::wcslen(value.c_str()));
        if (!ToAnsiExactly(value, text)) return SettingAnswer::Failure(SettingFault::NotAnsi);
        return SettingAnswer::Text();
    }

private:
    HKEY root_;
    std::string name_;
    std::wstring keyPath_;  // the same key, for the wide registry calls
    bool machineWide_;
};

class Dpapi final : public nettest::PasswordProtection {
public:
    SettingAnswer Unprotect(const std::string& stored, rtl::Secret& password) const override {
        switch (UnprotectPassword(stored, password)) {
            case UnprotectResult::Done: return SettingAnswer::Text();
            case UnprotectResult::NotAnsi: return SettingAnswer::Failure(SettingFault::NotAnsi);
            case UnprotectResult::NotProtected: break;
        }
        return SettingAnswer::Failure(SettingFault::NotProtected);
    }
};

nettest::Identity ReadIdentity(nettest::IdentityValueNames names, const nettest::Identity& defaults) {
    const RegistryHive currentUser(HKEY_CURRENT_USER, "HKEY_CURRENT_USER", false);
    const RegistryHive localMachine(HKEY_LOCAL_MACHINE, "HKEY_LOCAL_MACHINE", true);
    return nettest::ResolveIdentity(currentUser, localMachine, Dpapi(), names, defaults);
}

}  // namespace

nettest::Identity RegistryIdentitySettings::SystemIdentity() const {
    return ReadIdentity(nettest::kSystemIdentityValues, nettest::DefaultSystemIdentity());
}

nettest::Identity RegistryIdentitySettings::ApplicationIdentity() const {
    return ReadIdentity(nettest::kApplicationIdentityValues, nettest::DefaultApplicationIdentity());
}

}  // namespace nettest::win32
