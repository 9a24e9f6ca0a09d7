#pragma once
// The identities as set in the registry, under Software\Krovan\KVT\Tests of
// the current user, then of the local machine (IdentityResolution.h says which
// hive an identity takes):
//   SystemUserName, SystemPassword, ApplicationUserName, ApplicationPassword,
// all of type REG_SZ. A password is stored protected (ProtectedPassword.h): for
// the user in the current user's key, for the machine in the machine's key.
//
// Both builds read the same keys: the 64-bit view of the registry, where a
// 64-bit PowerShell writes them, even for the 32-bit program on 64-bit Windows.
#include "nettest/Identity.h"

namespace nettest::win32 {

class RegistryIdentitySettings final : public nettest::IdentitySettings {
public:
    static const char* const kKeyPath;

    // The registry is read anew at every call, so a changed setting is seen
    // at the next run.
    nettest::Identity SystemIdentity() const override;
    nettest::Identity ApplicationIdentity() const override;
};

}  // namespace nettest::win32
