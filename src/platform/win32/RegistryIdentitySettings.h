#pragma once
// The identities as set in the registry, under
// Software\Krovan\KVT\Tests of the current user, then of the local machine:
//   SystemUserName, SystemPassword, ApplicationUserName, ApplicationPassword.
// A password is stored protected, as PowerShell's ConvertFrom-SecureString
// writes it (the DPAPI blob of its UTF-16 text, in hexadecimal); a value that
// is not set takes the default.
#include "nettest/Identity.h"

namespace platform::win32 {

class RegistryIdentitySettings final : public nettest::IdentitySettings {
public:
    static const char* const kKeyPath;

    nettest::Identity SystemIdentity() const override;
    nettest::Identity ApplicationIdentity() const override;
};

}  // namespace platform::win32
