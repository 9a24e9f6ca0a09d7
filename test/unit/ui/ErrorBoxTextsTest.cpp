#include <gtest/gtest.h>

#include <string>

#include "support/CaseName.h"
#include "ui/ErrorBoxTexts.h"

namespace ui {
namespace {

struct FullStopCase {
    std::string message;
    std::string shown;
};

void PrintTo(const FullStopCase& c, std::ostream* os) {
    *os << "message " << testing_support::CaseText(c.message) << " shown " << testing_support::CaseText(c.shown);
}

class ApplicationErrorTextTable : public testing::TestWithParam<FullStopCase> {};

TEST_P(ApplicationErrorTextTable, AddsAFullStopAfterCodesAbove46) {
    EXPECT_EQ(ApplicationErrorText(GetParam().message), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(LastCharacters, ApplicationErrorTextTable,
                         testing::Values(
                             // unchanged: the code of the last character is 46 or less
                             FullStopCase{"", ""}, FullStopCase{"Fin.", "Fin."}, FullStopCase{"blanc ", "blanc "},
                             FullStopCase{"ligne\n", "ligne\n"}, FullStopCase{"ligne\r\n", "ligne\r\n"},
                             FullStopCase{"Attention!", "Attention!"}, FullStopCase{"(voir)", "(voir)"},
                             FullStopCase{"virgule,", "virgule,"}, FullStopCase{"tiret-", "tiret-"},
                             // a full stop added
                             FullStopCase{"Connexion impossible", "Connexion impossible."},
                             FullStopCase{"Erreur 335544344", "Erreur 335544344."},
                             FullStopCase{"Chemin :", "Chemin :."}, FullStopCase{"dossier/", "dossier/."},
                             FullStopCase{"Vraiment ?", "Vraiment ?."},
                             // Windows-1252 bytes from 0x80 up are above 46 too: é, É, €
                             FullStopCase{"Echec : refus\xE9", "Echec : refus\xE9."}, FullStopCase{"\xC9", "\xC9."},
                             FullStopCase{"\x80", "\x80."}));

struct StartupCase {
    const char* kind;
    const char* module;
    std::uintptr_t address;
    int digits;
    std::string message;
    std::string text;
};

void PrintTo(const StartupCase& c, std::ostream* os) {
    *os << c.kind << " " << c.module << " " << c.digits << " digits, message " << testing_support::CaseText(c.message);
}

class StartupFailureTextTable : public testing::TestWithParam<StartupCase> {};

TEST_P(StartupFailureTextTable, FollowsTheRunTimeLibraryFormat) {
    const StartupCase& c = GetParam();
    EXPECT_EQ(StartupFailureText(c.kind, c.module, c.address, c.digits, c.message), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, StartupFailureTextTable,
    testing::Values(StartupCase{"EIBClientError", "tests.exe", 0x0040A1F3, 8, "Impossible de charger gds32.dll",
                                "Exception EIBClientError dans le module tests.exe dans 0040A1F3.\r"
                                "Impossible de charger gds32.dll."},
                    // a message that already ends with "." gets no second one
                    StartupCase{
                        "EOSError", "TESTS.EXE", 0xABCDEF, 8, "Erreur syst\xE8me. Code : 127.",
                        "Exception EOSError dans le module TESTS.EXE dans 00ABCDEF.\rErreur syst\xE8me. Code : 127."},
                    // unlike the application's box, any other last character gets one
                    StartupCase{"Exception", "tests.exe", 0x401000, 8, "Attention!",
                                "Exception Exception dans le module tests.exe dans 00401000.\rAttention!."},
                    StartupCase{"Exception", "tests.exe", 0, 8, "",
                                "Exception Exception dans le module tests.exe dans 00000000.\r"},
                    StartupCase{"EIBClientError", "tests.exe", 0x140001A2C, 16, "Absent",
                                "Exception EIBClientError dans le module tests.exe dans 0000000140001A2C.\rAbsent."},
                    // an address wider than the digits asked for is not cut
                    StartupCase{"E", "m", 0x123456789, 8, "x", "Exception E dans le module m dans 123456789.\rx."}));

TEST(StartupFailureText, UsesAFullWidthAddressOnThisPlatform) {
    EXPECT_EQ(kAddressDigits, static_cast<int>(sizeof(void*) * 2));
}

}  // namespace
}  // namespace ui
