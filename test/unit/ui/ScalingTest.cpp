#include <gtest/gtest.h>

#include <climits>

#include "ui/Scaling.h"

namespace ui {
namespace {

struct ScaleCase {
    int measured;
    Size client;
    Bounds testsButton;  // 8, 353, 161 x 49 at design scale
    Bounds memo;         // 8, 8, 707 x 339
    int boldFontHeight;  // -13 at design scale
};

void PrintTo(const ScaleCase& c, std::ostream* os) { *os << "text height " << c.measured; }

class LayoutScaleTable : public testing::TestWithParam<ScaleCase> {};

TEST_P(LayoutScaleTable, ScalesClientControlsAndOwnFontByMeasuredOver16) {
    const ScaleCase& c = GetParam();
    const LayoutScale scale(c.measured);
    EXPECT_EQ(scale(Size{723, 410}), c.client);
    EXPECT_EQ(scale(Bounds{8, 353, 161, 49}), c.testsButton);
    EXPECT_EQ(scale(Bounds{8, 8, 707, 339}), c.memo);
    EXPECT_EQ(scale(-13), c.boldFontHeight);
}

INSTANTIATE_TEST_SUITE_P(MeasuredTextHeights, LayoutScaleTable,
                         testing::Values(
                             // Windows' Arial -13: nothing moves.
                             ScaleCase{16, {723, 410}, {8, 353, 161, 49}, {8, 8, 707, 339}, -13},
                             // Wine's stand-in for Arial measures 15.
                             ScaleCase{15, {678, 384}, {8, 331, 151, 46}, {8, 8, 663, 318}, -12},
                             ScaleCase{20, {904, 513}, {10, 441, 201, 61}, {10, 10, 884, 424}, -16},
                             // 24: halves (529.5, 241.5, 73.5, -19.5) round away from zero.
                             ScaleCase{24, {1085, 615}, {12, 530, 242, 74}, {12, 12, 1061, 509}, -20}));

TEST(LayoutScale, AtTheDesignHeightIsTheIdentity) {
    EXPECT_TRUE(LayoutScale(16).IsIdentity());
    EXPECT_FALSE(LayoutScale(15).IsIdentity());
    EXPECT_TRUE(LayoutScale(19, 19).IsIdentity());
}

struct MulDivCase {
    int number, numerator, denominator, expected;
};

void PrintTo(const MulDivCase& c, std::ostream* os) {
    *os << c.number << " * " << c.numerator << " / " << c.denominator << " = " << c.expected;
}

class MulDivTable : public testing::TestWithParam<MulDivCase> {};

TEST_P(MulDivTable, RoundsLikeWindowsMulDiv) {
    const MulDivCase& c = GetParam();
    EXPECT_EQ(MulDivRounded(c.number, c.numerator, c.denominator), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, MulDivTable,
                         testing::Values(MulDivCase{1, 1, 2, 1}, MulDivCase{-1, 1, 2, -1}, MulDivCase{3, 1, 4, 1},
                                         MulDivCase{-3, 1, 4, -1}, MulDivCase{5, 1, -2, -3}, MulDivCase{-5, -1, 2, 3},
                                         MulDivCase{7, 3, 0, -1},
                                         // the product would overflow an int
                                         MulDivCase{INT_MAX, 2, 4, INT_MAX / 2 + 1},
                                         MulDivCase{100000, 100000, 100000, 100000}));

}  // namespace
}  // namespace ui
