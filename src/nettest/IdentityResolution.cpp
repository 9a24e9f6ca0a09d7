#include "nettest/IdentityResolution.h"

#include "common/Exception.h"
#include "nettest/ReportTexts.h"

namespace nettest {
namespace {

std::string FaultText(SettingFault fault) {
    switch (fault) {
        case SettingFault::NotText: return texts::kSettingNotText;
        case SettingFault::Unreadable: return texts::kSettingUnreadable;
        case SettingFault::NotAnsi: return texts::kSettingNotAnsi;
        case SettingFault::NotProtected: return texts::kPasswordNotProtected;
    }
    return texts::kSettingUnreadable;
}

// "<why> (registre <hive>) : <value>", then what the system said or what to do.
[[noreturn]] void Stop(const SettingsHive& hive, std::string_view valueName, const SettingAnswer& answer) {
    std::string message = FaultText(answer.fault);
    message.append(texts::kSettingIn.Text()).append(hive.Name()).append(texts::kSettingValue.Text()).append(valueName);
    if (answer.fault == SettingFault::NotProtected) {
        message.append(".\r\n").append(hive.MachineWide() ? texts::kProtectForTheMachine.Text()
                                                          : texts::kProtectForThisUser.Text());
    } else if (!answer.detail.empty()) {
        message.append(".\r\n").append(answer.detail);
    }
    throw rtl::Exception(std::move(message));
}

SettingAnswer ReadValue(const SettingsHive& hive, std::string_view valueName, std::string& text) {
    SettingAnswer answer = hive.Read(valueName, text);
    if (answer.kind == SettingAnswer::Kind::Failure) Stop(hive, valueName, answer);
    return answer;
}

// Takes the identity from the hive when the hive holds either of its values.
bool TakeFromHive(const SettingsHive& hive, const PasswordProtection& protection, IdentityValueNames names,
                  Identity& identity) {
    std::string userName, stored;
    const bool hasUserName = ReadValue(hive, names.userName, userName).kind == SettingAnswer::Kind::Text;
    const bool hasPassword = ReadValue(hive, names.password, stored).kind == SettingAnswer::Kind::Text;
    if (!hasUserName && !hasPassword) return false;

    if (hasPassword) {
        rtl::Secret password;
        const SettingAnswer answer = protection.Unprotect(stored, password);
        if (answer.kind != SettingAnswer::Kind::Text)
            Stop(hive, names.password,
                 answer.kind == SettingAnswer::Kind::Failure ? answer
                                                             : SettingAnswer::Failure(SettingFault::NotProtected));
        identity.Password = std::move(password);  // its storage, not a copy
    }
    if (hasUserName) identity.UserName = std::move(userName);
    return true;
}

}  // namespace

Identity ResolveIdentity(const SettingsHive& currentUser, const SettingsHive& localMachine,
                         const PasswordProtection& protection, IdentityValueNames names, const Identity& defaults) {
    Identity identity = defaults;
    if (!TakeFromHive(currentUser, protection, names, identity))
        TakeFromHive(localMachine, protection, names, identity);
    return identity;
}

}  // namespace nettest
