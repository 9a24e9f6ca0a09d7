/*
 * Drives rtl::FillGrowing with a fake system call and checks both the buffer sizes it tries and
 * the text it gives back. The call is a lambda that notes each size and answers in the way the
 * case names, so a case fixes the path as well as the result. A separate test covers an answer
 * that claims more bytes than the buffer has.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/GrowingBuffer.h"
#include "support/CaseName.h"

namespace {

using rtl::FillAnswer;

// A system call that answers for a text of a given length in one of the ways
// the system's calls do, and records the buffer sizes it was given.
struct Behaviour {
    const char* name;
    std::size_t textLength;
    enum { CutsAndSaysTruncated, AsksForTheSize, AsksForTooLittle, AlwaysFails, AlwaysTruncated } way;
    std::optional<std::size_t> expectedLength;  // nothing: no answer
    std::vector<std::size_t> expectedSizes;
};

void PrintTo(const Behaviour& b, std::ostream* os) { *os << testing_support::CaseText(b.name); }

class FillGrowingTable : public testing::TestWithParam<Behaviour> {};

TEST_P(FillGrowingTable, GrowsAsAskedWithinTheLimit) {
    const Behaviour& b = GetParam();
    std::vector<std::size_t> sizes;
    const auto buffer = rtl::FillGrowing(8, 64, [&](char* data, std::size_t size) {
        sizes.push_back(size);
        switch (b.way) {
            case Behaviour::CutsAndSaysTruncated:
                // A text needs one byte more than its length, as if for a closing zero: 7 fits in
                // a buffer of 8, but 8 does not.
                if (b.textLength >= size) return FillAnswer::Truncated();
                break;
            case Behaviour::AsksForTheSize:
                // A text of 40 in a buffer of 8 asks for 41, and the next round must get exactly
                // that size.
                if (b.textLength >= size) return FillAnswer::NeedsSize(b.textLength + 1);
                break;
            case Behaviour::AsksForTooLittle:
                if (b.textLength >= size) return FillAnswer::NeedsSize(size);
                // Asks for the size it was just given. Trying again would change nothing and could
                // go on for ever, so one call is expected and no answer.
                break;
            case Behaviour::AlwaysFails: return FillAnswer::Failed();
            case Behaviour::AlwaysTruncated: return FillAnswer::Truncated();
        }
        for (std::size_t i = 0; i < b.textLength; ++i) data[i] = static_cast<char>('a' + i % 26);
        return FillAnswer::Done(b.textLength);
    });
    EXPECT_EQ(sizes, b.expectedSizes);
    ASSERT_EQ(buffer.has_value(), b.expectedLength.has_value());
    // Cases without an answer end here, their sizes already checked; going on would read an empty
    // optional.
    if (!buffer) return;
    ASSERT_EQ(buffer->size(), *b.expectedLength);
    for (std::size_t i = 0; i < buffer->size(); ++i) EXPECT_EQ((*buffer)[i], static_cast<char>('a' + i % 26));
}

// After Truncated the size doubles from 8 up to 64. A text of 60 fits only in the fourth buffer;
// one of 64 would need 65 and gets no answer. When 65 is asked for outright, the call is not made
// again, hence the single 8.
INSTANTIATE_TEST_SUITE_P(
    Answers, FillGrowingTable,
    testing::Values(
        Behaviour{"fits at once", 7, Behaviour::CutsAndSaysTruncated, 7, {8}},
        Behaviour{"empty answer", 0, Behaviour::AsksForTheSize, 0, {8}},
        Behaviour{"truncated twice, then fits", 20, Behaviour::CutsAndSaysTruncated, 20, {8, 16, 32}},
        // the last round takes the limit itself rather than stopping short of it
        Behaviour{"truncated up to the limit", 60, Behaviour::CutsAndSaysTruncated, 60, {8, 16, 32, 64}},
        Behaviour{"longer than the limit", 64, Behaviour::CutsAndSaysTruncated, std::nullopt, {8, 16, 32, 64}},
        Behaviour{"asks for its size", 40, Behaviour::AsksForTheSize, 40, {8, 41}},
        Behaviour{"asks for more than the limit", 64, Behaviour::AsksForTheSize, std::nullopt, {8}},
        Behaviour{"asks for the size it had: never grows", 20, Behaviour::AsksForTooLittle, std::nullopt, {8}},
        Behaviour{"fails", 3, Behaviour::AlwaysFails, std::nullopt, {8}},
        Behaviour{"says truncated whatever the size", 0, Behaviour::AlwaysTruncated, std::nullopt, {8, 16, 32, 64}}));

// Claims 9 bytes for a buffer of 8: accepting that length would let the caller read past the end.
TEST(FillGrowing, ADoneAnswerLongerThanTheBufferIsNoAnswer) {
    EXPECT_FALSE(rtl::FillGrowing(8, 64, [](char*, std::size_t size) { return FillAnswer::Done(size + 1); }));
}

}  // namespace
