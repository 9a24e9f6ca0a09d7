/*
 * Checks the unpacking of a small compressed format: a four-byte size, then items that are either
 * literal bytes or repeats of output already written. Well-formed streams are compared with the
 * exact text they expand to, and damaged ones must end in rtl::Exception. Stream assembles the
 * input for nearly all of them, so the announced size and the items can be made to disagree.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/Exception.h"
#include "ui/PackedBytes.h"

namespace ui {
namespace {

// Writes the size with its low byte first: 13 becomes 0D 00 00 00. The items are appended as
// given, without checking them against the size.
std::string Stream(std::uint32_t size, std::string items) {
    std::string bytes;
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>(size >> shift));
    return bytes + items;
}

// A control byte below 0x80 announces that many literals plus one, so 0x01 is followed by two.
// From 0x80 up it is a repeat of the low seven bits plus three, followed by a two-byte distance,
// low byte first: 0x84 02 00 copies 4 + 3 = 7 bytes from 2 back. As 7 exceeds 2, the copy has to
// go forward byte by byte, reading what it has just written. The explicit length 11 keeps the zero
// bytes, at which a plain literal would end.
TEST(UnpackBytes, TakesLiteralsAndCopiesRepeatsThatOverlapWhatTheyWrite) {
    // "ab", then 7 bytes from 2 back (a run of "ab"), then "c", then 3 from 4 back.
    const std::string packed = Stream(13, std::string("\x01"
                                                      "ab"
                                                      "\x84\x02\x00"
                                                      "\x00"
                                                      "c"
                                                      "\x80\x04\x00",
                                                      11));
    EXPECT_EQ(UnpackBytes(packed), "ababababacaba");
}

// Both control bytes are at their maximum: 0x7F gives 127 + 1 = 128 literals and 0xFF gives 127 +
// 3 = 130 repeated bytes, 258 in all. That total also needs the second byte of the size.
TEST(UnpackBytes, TakesTheLongestItems) {
    std::string items(1, '\x7F');
    items += std::string(128, 'x');
    items += std::string("\xFF\x01\x00", 3);  // 130 bytes from 1 back
    EXPECT_EQ(UnpackBytes(Stream(258, items)), std::string(258, 'x'));
}

struct BadCase {
    const char* what;
    std::string packed;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadCase. Failures then show the description instead of the raw bytes.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.what; }

class UnpackBytesRefuses : public testing::TestWithParam<BadCase> {};

TEST_P(UnpackBytesRefuses, AStreamThatIsNotWhole) { EXPECT_THROW(UnpackBytes(GetParam().packed), rtl::Exception); }

// In the cases with a faulty distance, the announced size of 4 matches one literal plus a repeat
// of three, which leaves the distance as the only fault. One byte has been written by then, so 2
// back lies before the start.
INSTANTIATE_TEST_SUITE_P(Streams, UnpackBytesRefuses,
                         testing::Values(BadCase{"no size", std::string("\x01\x00", 2)},
                                         BadCase{"literals cut short", Stream(3, std::string("\x02"
                                                                                             "ab",
                                                                                             3))},
                                         BadCase{"a repeat without its distance", Stream(4, std::string("\x00"
                                                                                                        "a"
                                                                                                        "\x80\x01",
                                                                                                        4))},
                                         BadCase{"a repeat from before the start", Stream(4, std::string("\x00"
                                                                                                         "a"
                                                                                                         "\x80\x02\x00",
                                                                                                         5))},
                                         BadCase{"a repeat from 0 back", Stream(4, std::string("\x00"
                                                                                               "a"
                                                                                               "\x80\x00\x00",
                                                                                               5))},
                                         BadCase{"more than announced", Stream(1, std::string("\x01"
                                                                                              "ab",
                                                                                              3))},
                                         BadCase{"less than announced", Stream(3, std::string("\x01"
                                                                                              "ab",
                                                                                              3))},
                                         BadCase{"larger than any picture", Stream(kLargestUnpacked + 1, "")}));

}  // namespace
}  // namespace ui
