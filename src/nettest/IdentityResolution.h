#pragma once
// Where an identity's user name and password come from. Two hives of settings
// may hold them: the current user's, read first, and the local machine's.
//
// One hive per identity: the current user's when it holds either of the two
// values, else the machine's when it holds either, else the defaults. Both
// values come from that one hive, so a user name is never paired with another
// hive's password; a hive that holds only one of the two gives the default for
// the other. The machine's hive is not read at all when the current user's
// holds the identity.
//
// Set but unusable is never "not set": only a value that is missing takes the
// default. A value that cannot be read or used stops the run with a message
// that names the value and its hive.
#include <string>
#include <string_view>

#include "common/Secret.h"
#include "nettest/Identity.h"

namespace nettest {

// Why a value that is set cannot be used.
enum class SettingFault {
    NotText,       // of another type than text
    Unreadable,    // the hive or the value could not be read
    NotAnsi,       // text that the workstation's ANSI code page cannot hold unchanged
    NotProtected,  // a password that cannot be unprotected on this workstation
};

// What a hive holds for one value, or what unprotecting a password gave.
struct SettingAnswer {
    enum class Kind { Missing, Text, Failure };
    Kind kind = Kind::Missing;
    SettingFault fault = SettingFault::Unreadable;  // for a failure
    std::string detail;                             // for a failure: the system's own text, if any

    static SettingAnswer Missing() { return {}; }
    static SettingAnswer Text() { return {Kind::Text, SettingFault::Unreadable, {}}; }
    static SettingAnswer Failure(SettingFault fault, std::string detail = {}) {
        return {Kind::Failure, fault, std::move(detail)};
    }
};

// One place that holds settings, e.g. a registry key.
class SettingsHive {
public:
    virtual ~SettingsHive() = default;
    // As messages name it, e.g. "HKEY_CURRENT_USER\Software\Krovan\KVT\Tests".
    virtual std::string Name() const = 0;
    // Whether every account of the workstation reads it: its passwords must
    // then be protected for the machine rather than for one user.
    virtual bool MachineWide() const = 0;
    // Reads one value; its text goes into `text` when the answer is Text.
    virtual SettingAnswer Read(std::string_view valueName, std::string& text) const = 0;
};

// Turns a stored password back into the password.
class PasswordProtection {
public:
    virtual ~PasswordProtection() = default;
    // Text with the password in `password`, or a failure (NotProtected, NotAnsi).
    virtual SettingAnswer Unprotect(const std::string& stored, rtl::Secret& password) const = 0;
};

// The names of an identity's two values in a hive.
struct IdentityValueNames {
    const char* userName;
    const char* password;
};
inline constexpr IdentityValueNames kSystemIdentityValues{"SystemUserName", "SystemPassword"};
inline constexpr IdentityValueNames kApplicationIdentityValues{"ApplicationUserName", "ApplicationPassword"};

// The identity that the hives give, by the rule above; `defaults` for what is
// not set. A value set but unusable throws rtl::Exception.
Identity ResolveIdentity(const SettingsHive& currentUser, const SettingsHive& localMachine,
                         const PasswordProtection& protection, IdentityValueNames names, const Identity& defaults);

}  // namespace nettest
