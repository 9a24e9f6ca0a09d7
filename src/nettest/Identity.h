#pragma once
// The two identities under which the databases are opened.
#include <string>

#include "common/Secret.h"

namespace nettest {

struct Identity {
    std::string UserName;
    rtl::Secret Password;
};

class IdentitySettings {
public:
    virtual ~IdentitySettings() = default;
    // The database server's administrator account.
    virtual Identity SystemIdentity() const = 0;
    // The application's own account on the database server.
    virtual Identity ApplicationIdentity() const = 0;
};

// What applies where nothing else is set.
Identity DefaultSystemIdentity();
Identity DefaultApplicationIdentity();

}  // namespace nettest
