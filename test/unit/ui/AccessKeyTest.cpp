#include <gtest/gtest.h>

#include "support/CaseName.h"
#include "ui/AccessKey.h"

namespace ui {
namespace {

TEST(AccessKeyOf, IsTheCharacterAfterASingleAmpersand) {
    EXPECT_EQ(AccessKeyOf("D\xE9marrer les &tests"), 't');
    EXPECT_EQ(AccessKeyOf("&Quitter"), 'Q');
    EXPECT_EQ(AccessKeyOf("Pierre && Fils"), '\0');
    EXPECT_EQ(AccessKeyOf("P && &Fils"), 'F');
    EXPECT_EQ(AccessKeyOf("&&&x"), 'x');
    EXPECT_EQ(AccessKeyOf("fin&"), '\0');
    EXPECT_EQ(AccessKeyOf(""), '\0');
}

struct KeyCase {
    const char* caption;
    char typed;
    bool matches;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << testing_support::CaseText(c.caption) << " + " << testing_support::CaseText(std::string(1, c.typed))
        << (c.matches ? " matches" : " does not match");
}

class AccessKeyMatching : public testing::TestWithParam<KeyCase> {};

TEST_P(AccessKeyMatching, IgnoresLetterCase) {
    const KeyCase& c = GetParam();
    EXPECT_EQ(MatchesAccessKey(c.caption, c.typed), c.matches) << c.caption << " / " << c.typed;
}

INSTANTIATE_TEST_SUITE_P(Keys, AccessKeyMatching,
                         testing::Values(KeyCase{"D\xE9marrer les &tests", 't', true},  // Alt+T
                                         KeyCase{"D\xE9marrer les &tests", 'T', true},  // Alt+Shift+T
                                         KeyCase{"&Quitter", 'q', true}, KeyCase{"&Quitter", 'Q', true},
                                         KeyCase{"&Quitter", 't', false}, KeyCase{"D\xE9marrer les &tests", 'd', false},
                                         KeyCase{"Pierre && Fils", '&', false}, KeyCase{"Aucune", 'a', false},
                                         KeyCase{"&Quitter", ' ', false},  // Alt+Space stays the system menu's
                                         // Windows-1252 letters: é / É, œ / Œ; × and ÷ are no pair
                                         KeyCase{"&\xE9lan", '\xC9', true}, KeyCase{"&\xC9lan", '\xE9', true},
                                         KeyCase{"&\x9C"
                                                 "uvre",
                                                 '\x8C', true},
                                         KeyCase{"&\xF7", '\xD7', false}));

}  // namespace
}  // namespace ui
