/*
 * Pins the exact bytes that db::BuildDpb makes from name=value lines, and two kinds of line it
 * refuses with db::EIBClientError. The table cases share one parameterised test that compares the
 * whole block, so a wrong order, a wrong length or a stray byte shows. The refusals have tests of
 * their own, as they leave no block to compare.
 */
#include <gtest/gtest.h>

#include "db/Dpb.h"
#include "db/DatabaseExceptions.h"

namespace {

db::TStringList List(std::initializer_list<std::string> lines) {
    db::TStringList list;
    for (const auto& line : lines) list.Add(line);
    return list;
}

// Each number becomes one char, appended singly, so zero bytes stay in the text where a C string
// would end at them.
std::string Bytes(std::initializer_list<int> bytes) {
    std::string text;
    for (int b : bytes) text += static_cast<char>(b);
    return text;
}

struct DpbCase {
    const char* name;
    std::vector<std::string> lines;
    std::string expected;
};

void PrintTo(const DpbCase& c, std::ostream* os) { *os << c.name; }

class DpbTable : public ::testing::TestWithParam<DpbCase> {};

TEST_P(DpbTable, BuildsTheBlockByteForByte) {
    db::TStringList params;
    for (const auto& line : GetParam().lines) params.Add(line);
    EXPECT_EQ(db::BuildDpb(params), GetParam().expected);
}

// Each expected block starts with 1, then each item is a code (28 for user_name, 29 for password),
// a length byte and the value. The line "password= a=b " splits at its first equals sign only, so
// it gives 29, 5 and the five bytes of " a=b ".
INSTANTIATE_TEST_SUITE_P(
    Lines, DpbTable,
    ::testing::Values(DpbCase{"SystemIdentity",
                              {"user_name=SYSDBA", "password=quartzfen"},
                              Bytes({1, 28, 6}) + "SYSDBA" + Bytes({29, 9}) + "quartzfen"},
                      DpbCase{"EmptyValuesAreStillSent", {"user_name=", "password="}, Bytes({1, 28, 0, 29, 0})},
                      DpbCase{"EmptyList", {}, Bytes({1})},
                      DpbCase{"ValueKeepsBlanksAndLaterEquals", {"password= a=b "}, Bytes({1, 29, 5}) + " a=b "},
                      DpbCase{"LinesWithoutEqualsOrWithBlankNamesAddNothing",
                              {"user_name", "=x", "   =y", "password=p"},
                              Bytes({1, 29, 1}) + "p"},
                      DpbCase{"NamesAreLowerCasedAndLoseTheirPrefix",
                              {"USER_NAME=u", "isc_dpb_password=p", "ISC_DPB_User_Name=v"},
                              Bytes({1, 28, 1}) + "u" + Bytes({29, 1}) + "p" + Bytes({28, 1}) + "v"},
                      DpbCase{"ANameTwiceGivesTwoItemsInListOrder",
                              {"user_name=a", "user_name=b"},
                              Bytes({1, 28, 1}) + "a" + Bytes({28, 1}) + "b"},
                      DpbCase{"TwoHundredFiftyFiveBytesFit",
                              {"password=" + std::string(255, 'x')},
                              Bytes({1, 29, 255}) + std::string(255, 'x')}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Dpb, ValueTooLongForItsLengthByteIsRefusedWithoutShowingIt) {
    // One byte more than a length byte can state; the table's last case holds the longest value
    // that fits.
    const std::string secret(256, 's');
    try {
        db::BuildDpb(List({"user_name=SYSDBA", "password=" + secret}));
        FAIL() << "a 256-byte value was accepted";
    } catch (const db::EIBClientError& e) {
        EXPECT_NE(e.Message().find("password"), std::string::npos) << e.Message();
        EXPECT_NE(e.Message().find("255"), std::string::npos) << e.Message();
        // Three letters are needed here: the word password, which the message must contain,
        // already has two in a row.
        EXPECT_EQ(e.Message().find("sss"), std::string::npos) << "the value must not appear";
    }
}

TEST(Dpb, UnknownParameterIsRefusedRatherThanDropped) {
    EXPECT_THROW(db::BuildDpb(List({"lc_ctype=WIN1252"})), db::EIBClientError);
}

}  // namespace
