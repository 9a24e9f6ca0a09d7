/*
 * Checks how nettest::ResolveIdentity picks a user name and password from two registry hives, the
 * current user's and the machine's. In these cases the machine's hive is read only when the
 * current user's holds neither value, and a value absent from the chosen hive comes from the
 * defaults, not from the other hive. A value that is set but unusable in the hive consulted stops
 * the run with an rtl::Exception, whose message is compared whole. Fakes replace the registry and
 * the password protection; the hive notes each read, so a case can also say whether the machine's
 * was touched.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/Ansi.h"
#include "common/Exception.h"
#include "nettest/IdentityResolution.h"

namespace {

using nettest::Identity;
using nettest::IdentityValueNames;
using nettest::SettingAnswer;
using nettest::SettingFault;

// What a hive answers for one value: the text counts only when the answer's kind is Text, and a
// failure carries its fault and detail in the answer instead.
struct Setting {
    SettingAnswer answer;
    std::string text;
};
Setting Text(std::string text) { return {SettingAnswer::Text(), std::move(text)}; }
// The detail is the system's own text for the failure. With one, the expected message goes on
// after the value's name with a full stop and a new line; without one, it ends at the name.
Setting Fault(SettingFault fault, std::string detail = {}) {
    return {SettingAnswer::Failure(fault, std::move(detail)), {}};
}
using Values = std::map<std::string, Setting>;

// A registry key: a value that is not in the map is missing; every read is noted.
class FakeHive final : public nettest::SettingsHive {
public:
    FakeHive(std::string name, bool machineWide, Values values)
        : name_(std::move(name)), machineWide_(machineWide), values_(std::move(values)) {}
    std::string Name() const override { return name_; }
    bool MachineWide() const override { return machineWide_; }
    SettingAnswer Read(std::string_view valueName, std::string& text) const override {
        // Noted before the lookup, so asking for a missing value counts as a read too.
        reads.emplace_back(valueName);
        const auto found = values_.find(std::string(valueName));
        // Missing is an answer of its own, distinct from an empty text and from a failure: it
        // alone lets the defaults or the other hive come in.
        if (found == values_.end()) return SettingAnswer::Missing();
        // On a failure the caller's text is left as it was, so a resolver that used it without
        // looking at the answer would not find the stored value there.
        if (found->second.answer.kind == SettingAnswer::Kind::Text) text = found->second.text;
        return found->second.answer;
    }
    // Mutable because Read is const in the interface, yet the test needs a trace of the calls.
    mutable std::vector<std::string> reads;

private:
    std::string name_;
    bool machineWide_;
    Values values_;
};

// DPAPI as this user and machine see it: "dpapi:<password>" is a blob they can
// read, "dpapi-wide:..." one whose password the ANSI code page cannot hold; any
// other text is not readable here (another user's blob, or no blob at all).
class FakeProtection final : public nettest::PasswordProtection {
public:
    SettingAnswer Unprotect(const std::string& stored, rtl::Secret& password) const override {
        if (stored.rfind("dpapi:", 0) == 0) {
            // Drops the six characters of "dpapi:". The prefix alone gives an empty password,
            // which still counts as one that is set.
            password = std::string_view(stored).substr(6);
            return SettingAnswer::Text();
        }
        // This prefix cannot be taken for the one above, since its sixth character is a dash and
        // not a colon; the order of the two checks is therefore free.
        if (stored.rfind("dpapi-wide:", 0) == 0) return SettingAnswer::Failure(SettingFault::NotAnsi);
        return SettingAnswer::Failure(SettingFault::NotProtected);
    }
};

const std::string kUser = "HKEY_CURRENT_USER\\Software\\Krovan\\KVT\\Tests";
const std::string kMachine = "HKEY_LOCAL_MACHINE\\Software\\Krovan\\KVT\\Tests";
constexpr IdentityValueNames kSystem = nettest::kSystemIdentityValues;
constexpr IdentityValueNames kApplication = nettest::kApplicationIdentityValues;

// One row of the table: what each hive holds, which pair of value names is asked for, and either
// the identity expected or the message the run stops with.
struct ResolveCase {
    const char* name;
    IdentityValueNames identity;
    Values currentUser;
    Values localMachine;
    std::optional<Identity> expected;  // or else the run stops with:
    std::string message;
    // Whether the machine's hive is read at all. It tells apart a resolver that stops at the first
    // hive from one that reads both and drops what it does not need.
    bool machineRead;
};

void PrintTo(const ResolveCase& c, std::ostream* os) { *os << c.name; }

// The password is moved into the Secret, as the Identity holds it in that type and not as a plain
// string.
Identity Id(std::string user, std::string password) {
    return {std::move(user), rtl::Secret::TakeFrom(std::move(password))};
}
// Makes a std::string of what rtl::ToAnsi returns, so that the expected messages can be joined
// with + and compared with the exception's.
std::string Ansi(std::string_view text) { return std::string(text); }

class Resolution : public ::testing::TestWithParam<ResolveCase> {};

TEST_P(Resolution, TakesEachIdentityFromOneHive) {
    const ResolveCase& c = GetParam();
    const FakeHive currentUser(kUser, false, c.currentUser);
    const FakeHive localMachine(kMachine, true, c.localMachine);
    // The defaults follow the identity asked for and differ between the two, so a result made from
    // the wrong pair would show.
    const Identity defaults =
        c.identity.userName == kSystem.userName ? Id("SYSDBA", "quartzfen") : Id("KVT", "PEMRAVO");
    // Kept in a lambda so that both branches below make the very same call, one for its result and
    // the other for its exception.
    const auto resolve = [&] {
        return nettest::ResolveIdentity(currentUser, localMachine, FakeProtection(), c.identity, defaults);
    };
    if (c.expected) {
        const Identity identity = resolve();
        EXPECT_EQ(identity.UserName, c.expected->UserName);
        EXPECT_EQ(identity.Password.view(), c.expected->Password.view());
    } else {
        try {
            resolve();
            // Reached only if nothing was thrown. ADD_FAILURE does not leave the test, so the
            // check on the machine's hive below still runs.
            ADD_FAILURE() << "the run was not stopped";
        } catch (const rtl::Exception& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
    // Compared for both outcomes, including runs that stop: a fault in the current user's hive
    // must stop the run before the machine's is read, whereas a fault in the machine's own hive
    // implies that it was.
    EXPECT_EQ(!localMachine.reads.empty(), c.machineRead);
}

// The messages are written in UTF-8 and turned into the ANSI code page, the form in which the
// exception is expected to carry them.
const std::string kNotText = Ansi(rtl::ToAnsi(u8"Réglage du programme d'un autre type que REG_SZ"));
const std::string kNotAnsi =
    Ansi(rtl::ToAnsi(u8"Réglage du programme avec des caractères hors de la page de code du poste"));
const std::string kNotProtected = Ansi(rtl::ToAnsi(u8"Mot de passe illisible dans les réglages du programme"));
// The advice depends on the hive: a password in the current user's must be protected by that user,
// one in the machine's with machine scope. FakeProtection gives the same fault for both, so the
// difference in wording has to come from the hive.
const std::string kForThisUser =
    Ansi(rtl::ToAnsi(u8"Il doit être protégé par l'utilisateur qui lance le programme, sur ce poste."));
const std::string kForTheMachine =
    Ansi(rtl::ToAnsi(u8"Il doit être protégé pour la machine (portée LocalMachine), sur ce poste."));
const std::string kDenied = Ansi(rtl::ToAnsi(u8"Accès refusé."));

// The part of the message that tells the user where to look: the hive's full name, then the
// value's. A fault in the user name under kUser ends with "Tests) : SystemUserName".
std::string In(const std::string& hive, const char* value) { return " (registre " + hive + ") : " + value; }

// With only SystemUserName set to ADMIN for the current user, the result is ADMIN with the default
// password, although the machine's hive holds a password: mixing the hives could pair one
// account's name with another's password. An empty text is set, not missing, so two empty values
// give an empty identity and the machine's hive stays unread. When both values of a hive are
// unreadable, the message names the user name.
INSTANTIATE_TEST_SUITE_P(
    Hives, Resolution,
    ::testing::Values(
        ResolveCase{"NothingSetGivesTheDefaults", kSystem, {}, {}, Id("SYSDBA", "quartzfen"), "", true},
        ResolveCase{"CurrentUserHoldsBoth",
                    kSystem,
                    {{"SystemUserName", Text("ADMIN")}, {"SystemPassword", Text("dpapi:du-poste")}},
                    {{"SystemUserName", Text("MACHINE")}, {"SystemPassword", Text("dpapi:de-la-machine")}},
                    Id("ADMIN", "du-poste"),
                    "",
                    false},
        ResolveCase{"CurrentUserUserNameAloneTakesTheDefaultPasswordNotTheMachines",
                    kSystem,
                    {{"SystemUserName", Text("ADMIN")}},
                    {{"SystemUserName", Text("MACHINE")}, {"SystemPassword", Text("dpapi:de-la-machine")}},
                    Id("ADMIN", "quartzfen"),
                    "",
                    false},
        ResolveCase{"CurrentUserPasswordAloneTakesTheDefaultUserNameNotTheMachines",
                    kSystem,
                    {{"SystemPassword", Text("dpapi:du-poste")}},
                    {{"SystemUserName", Text("MACHINE")}, {"SystemPassword", Text("dpapi:de-la-machine")}},
                    Id("SYSDBA", "du-poste"),
                    "",
                    false},
        ResolveCase{"MachineHoldsBoth",
                    kSystem,
                    {},
                    {{"SystemUserName", Text("MACHINE")}, {"SystemPassword", Text("dpapi:de-la-machine")}},
                    Id("MACHINE", "de-la-machine"),
                    "",
                    true},
        ResolveCase{"MachineUserNameAlone",
                    kSystem,
                    {},
                    {{"SystemUserName", Text("MACHINE")}},
                    Id("MACHINE", "quartzfen"),
                    "",
                    true},
        ResolveCase{"MachinePasswordAlone",
                    kSystem,
                    {},
                    {{"SystemPassword", Text("dpapi:de-la-machine")}},
                    Id("SYSDBA", "de-la-machine"),
                    "",
                    true},
        ResolveCase{
            "MachineFailuresDoNotCountWhenTheCurrentUserHoldsTheIdentity",
            kSystem,
            {{"SystemUserName", Text("ADMIN")}},
            {{"SystemUserName", Fault(SettingFault::NotText)}, {"SystemPassword", Fault(SettingFault::Unreadable)}},
            Id("ADMIN", "quartzfen"),
            "",
            false},
        ResolveCase{"EmptyTextsAreSet",
                    kSystem,
                    {{"SystemUserName", Text("")}, {"SystemPassword", Text("dpapi:")}},
                    {{"SystemUserName", Text("MACHINE")}},
                    Id("", ""),
                    "",
                    false},
        ResolveCase{"TheOtherIdentitysValuesDoNotCount",
                    kSystem,
                    {{"ApplicationUserName", Text("APPLI")}, {"ApplicationPassword", Text("dpapi:appli")}},
                    {{"SystemUserName", Text("MACHINE")}},
                    Id("MACHINE", "quartzfen"),
                    "",
                    true},
        ResolveCase{"ApplicationIdentityHasItsOwnValues",
                    kApplication,
                    {{"SystemUserName", Text("ADMIN")},
                     {"ApplicationUserName", Text("APPLI")},
                     {"ApplicationPassword", Text("dpapi:appli")}},
                    {},
                    Id("APPLI", "appli"),
                    "",
                    false},
        ResolveCase{"ApplicationIdentityDefaults",
                    kApplication,
                    {{"SystemUserName", Text("ADMIN")}},
                    {},
                    Id("KVT", "PEMRAVO"),
                    "",
                    true},

        // Set but unusable: the run stops, whatever the other hive holds.
        ResolveCase{"CurrentUserUserNameOfAnotherType",
                    kSystem,
                    {{"SystemUserName", Fault(SettingFault::NotText)}},
                    {{"SystemUserName", Text("MACHINE")}},
                    std::nullopt,
                    kNotText + In(kUser, "SystemUserName"),
                    false},
        ResolveCase{
            "CurrentUserKeyUnreadableGivesTheSystemsText",
            kSystem,
            {{"SystemUserName", Fault(SettingFault::Unreadable, kDenied)},
             {"SystemPassword", Fault(SettingFault::Unreadable, kDenied)}},
            {{"SystemUserName", Text("MACHINE")}},
            std::nullopt,
            Ansi(rtl::ToAnsi(u8"Réglage du programme illisible")) + In(kUser, "SystemUserName") + ".\r\n" + kDenied,
            false},
        ResolveCase{"CurrentUserPasswordUnreadableBesideAUserName",
                    kSystem,
                    {{"SystemUserName", Text("ADMIN")}, {"SystemPassword", Fault(SettingFault::Unreadable)}},
                    {},
                    std::nullopt,
                    Ansi(rtl::ToAnsi(u8"Réglage du programme illisible")) + In(kUser, "SystemPassword"),
                    false},
        ResolveCase{"CurrentUserPasswordNotProtectedForThisUser",
                    kSystem,
                    {{"SystemPassword", Text("01000000d08c9ddf-d'un-autre")}},
                    {{"SystemPassword", Text("dpapi:de-la-machine")}},
                    std::nullopt,
                    kNotProtected + In(kUser, "SystemPassword") + ".\r\n" + kForThisUser,
                    false},
        ResolveCase{"CurrentUserPasswordTheCodePageCannotHold",
                    kSystem,
                    {{"SystemPassword", Text("dpapi-wide:mot-de-passe")}},
                    {},
                    std::nullopt,
                    kNotAnsi + In(kUser, "SystemPassword"),
                    false},
        ResolveCase{"MachineUserNameTheCodePageCannotHold",
                    kSystem,
                    {},
                    {{"SystemUserName", Fault(SettingFault::NotAnsi)}},
                    std::nullopt,
                    kNotAnsi + In(kMachine, "SystemUserName"),
                    true},
        ResolveCase{"MachinePasswordMustBeProtectedForTheMachine",
                    kSystem,
                    {},
                    {{"SystemUserName", Text("MACHINE")}, {"SystemPassword", Text("de-l-utilisateur")}},
                    std::nullopt,
                    kNotProtected + In(kMachine, "SystemPassword") + ".\r\n" + kForTheMachine,
                    true},
        ResolveCase{"MachinePasswordOfAnotherTypeIsNotADefault",
                    kSystem,
                    {},
                    {{"SystemPassword", Fault(SettingFault::NotText)}},
                    std::nullopt,
                    kNotText + In(kMachine, "SystemPassword"),
                    true},
        ResolveCase{"ApplicationValuesAreNamed",
                    kApplication,
                    {},
                    {{"ApplicationUserName", Fault(SettingFault::NotText)}},
                    std::nullopt,
                    kNotText + In(kMachine, "ApplicationUserName"),
                    true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
