#pragma once
// Identity settings that give the defaults, as a workstation without any
// setting does.
#include "nettest/Identity.h"

namespace testing_support {

class DefaultIdentitySettings final : public nettest::IdentitySettings {
public:
    nettest::Identity SystemIdentity() const override { return nettest::DefaultSystemIdentity(); }
    nettest::Identity ApplicationIdentity() const override { return nettest::DefaultApplicationIdentity(); }
};

}  // namespace testing_support
