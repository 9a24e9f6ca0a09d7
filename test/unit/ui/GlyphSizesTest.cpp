#include <gtest/gtest.h>

#include "ui/GlyphSizes.h"

namespace ui {
namespace {

struct SideCase {
    int dpi;
    int side;
};

void PrintTo(const SideCase& c, std::ostream* os) { *os << c.dpi << " dpi"; }

class GlyphSideTable : public testing::TestWithParam<SideCase> {};

// The largest picture drawn that is not larger than 32 pixels at the DPI
// (rounded as MulDiv): never one enlarged.
TEST_P(GlyphSideTable, TakesTheLargestNotLargerThanThirtyTwoPixelsAtTheDpi) {
    EXPECT_EQ(GlyphSideFor(GetParam().dpi), GetParam().side);
}

INSTANTIATE_TEST_SUITE_P(Scales, GlyphSideTable,
                         testing::Values(SideCase{72, 32},    // below 100 %: the smallest, as it is
                                         SideCase{96, 32},    // 100 %
                                         SideCase{117, 32},   // 39 pixels: 40 would be enlarged
                                         SideCase{119, 40},   // 39.7 pixels round to 40
                                         SideCase{120, 40},   // 125 %
                                         SideCase{141, 40},   // 47
                                         SideCase{144, 48},   // 150 %
                                         SideCase{168, 48},   // 175 %: 56, none drawn
                                         SideCase{192, 64},   // 200 %
                                         SideCase{288, 64}),  // 300 %: the largest drawn
                         [](const testing::TestParamInfo<SideCase>& info) {
                             return std::to_string(info.param.dpi) + "dpi";
                         });

TEST(GlyphResourceName, IsTheLayoutsNameAtThirtyTwoPixelsAndCarriesTheSideOtherwise) {
    EXPECT_EQ(GlyphResourceName("GLYPH_BOUTONTESTS", 32), "GLYPH_BOUTONTESTS");
    EXPECT_EQ(GlyphResourceName("GLYPH_BOUTONTESTS", 48), "GLYPH_BOUTONTESTS_48");
}

}  // namespace
}  // namespace ui
