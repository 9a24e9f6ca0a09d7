// No copy of a password left behind by the parameter list, the parameter block
// and the identities: after the work is done and its own secrets are gone,
// the stack below the caller and the storage the list let go of are searched
// for the password, short (inline in a std::string) and long (on the heap).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/Secret.h"
#include "db/Dpb.h"
#include "db/StringList.h"
#include "nettest/IdentityResolution.h"
#include "support/LeftCopies.h"

namespace {

using testing_support::Holds;

constexpr std::size_t kScannedStack = 16 * 1024;

// What the calls made from this frame's caller left below it.
__attribute__((noinline)) bool StackBelowHolds(std::string_view needle) {
    const auto top = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    return Holds(reinterpret_cast<const unsigned char*>(top - kScannedStack), kScannedStack, needle);
}

// Runs `work` below a pad, deeper than StackBelowHolds's own frame reaches:
// the search cannot overwrite what the work left there.
template <typename Work>
__attribute__((noinline)) void Deep(Work work) {
    volatile unsigned char pad[2048];
    pad[0] = 1;
    work();
    pad[sizeof pad - 1] = pad[0];
}

constexpr const auto& kPasswords = testing_support::kLeftCopyPasswords;

// "password=<secret>" built in place, as the program builds its lines.
template <typename Use>
void WithPasswordLine(const char* secret, Use use) {
    rtl::Secret line;
    line.reserve(9 + std::char_traits<char>::length(secret));
    line.append("password=").append(secret);
    use(line);
}

TEST(LeftCopies, TheParameterListAndBlockLeaveNoneOnTheStack) {
    for (const char* secret : kPasswords) {
        Deep([secret] {
            db::TStringList params;
            WithPasswordLine("SYSDBA", [&](rtl::Secret&) {});  // a first line, as the program adds
            WithPasswordLine(secret, [&](rtl::Secret& line) { params.Add(std::move(line)); });
            const rtl::Secret dpb = db::BuildDpb(params);
            ASSERT_NE(dpb.view().find(secret), std::string_view::npos);
        });
        EXPECT_FALSE(StackBelowHolds(secret))
            << "a copy of a password of " << std::string_view(secret).size() << " characters";
    }
}

TEST(LeftCopies, TheParameterListWipesTheStorageItOutgrows) {
    for (const char* secret : kPasswords) {
        db::TStringList params;
        WithPasswordLine(secret, [&](rtl::Secret& line) { params.Add(std::move(line)); });
        for (int i = 0; i < 20; ++i) {
            const auto* storage = reinterpret_cast<const unsigned char*>(&*params.begin());
            const std::size_t size = params.Count() * sizeof(rtl::Secret);
            params.Add("user_name=SYSDBA");
            if (reinterpret_cast<const unsigned char*>(&*params.begin()) == storage) continue;
            EXPECT_FALSE(Holds(storage, size, secret)) << "in the storage left at the line " << i + 2;
        }
        // Not against a std::string made here: a short one would stay on the stack.
        EXPECT_EQ(params[0].view().substr(0, 9), "password=");
        EXPECT_EQ(params[0].view().substr(9), secret);
    }
}

// A key that holds the system identity's protected password, and a protection
// that writes the password from read-only data, leaving no copy of its own.
class OneKey final : public nettest::SettingsHive {
public:
    explicit OneKey(bool holds) : holds_(holds) {}
    std::string Name() const override { return "HKEY_CURRENT_USER\\Software\\Krovan\\KVT\\Tests"; }
    bool MachineWide() const override { return false; }
    nettest::SettingAnswer Read(std::string_view valueName, std::string& text) const override {
        if (!holds_ || valueName != nettest::kSystemIdentityValues.password) return nettest::SettingAnswer::Missing();
        text = "protected";
        return nettest::SettingAnswer::Text();
    }

private:
    bool holds_;
};

class Unprotects final : public nettest::PasswordProtection {
public:
    explicit Unprotects(const char* secret) : secret_(secret) {}
    nettest::SettingAnswer Unprotect(const std::string&, rtl::Secret& password) const override {
        password = secret_;
        return nettest::SettingAnswer::Text();
    }

private:
    const char* secret_;
};

TEST(LeftCopies, TheIdentitiesLeaveNoneOnTheStack) {
    for (const char* secret : kPasswords) {
        Deep([secret] {
            const OneKey user(true), machine(false);
            nettest::Identity identity =
                nettest::ResolveIdentity(user, machine, Unprotects(secret), nettest::kSystemIdentityValues,
                                         nettest::Identity{"SYSDBA", "quartzfen"});
            ASSERT_EQ(identity.Password, secret);
        });
        EXPECT_FALSE(StackBelowHolds(secret))
            << "a copy of a password of " << std::string_view(secret).size() << " characters";
    }
}

}  // namespace
