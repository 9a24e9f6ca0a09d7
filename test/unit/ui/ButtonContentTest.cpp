#include <gtest/gtest.h>

#include <cstdlib>

#include "ui/ButtonContent.h"

namespace ui {
namespace {

TEST(ArrangeButtonContent, CentresPictureAndCaptionAsAPairWithFourPixelsBetween) {
    // BoutonTests at design scale: 161 x 49, a 32 x 32 picture, a 110 x 16 caption.
    const ButtonContent content = ArrangeButtonContent({161, 49}, {32, 32}, {110, 16});
    EXPECT_EQ(content.glyph, (Bounds{7, 8, 32, 32}));
    EXPECT_EQ(content.caption, (Bounds{43, 16, 110, 16}));
    EXPECT_EQ(content.caption.left - (content.glyph.left + content.glyph.width), 4);
    // the pair is centred: as much room on the left as on the right (to the pixel)
    const int right = 161 - (content.caption.left + content.caption.width);
    EXPECT_LE(std::abs(right - content.glyph.left), 1);
}

TEST(ArrangeButtonContent, CentresEachVerticallyOnItsOwn) {
    const ButtonContent content = ArrangeButtonContent({151, 46}, {32, 32}, {60, 15});
    EXPECT_EQ(content.glyph.top, 7);
    EXPECT_EQ(content.caption.top, 15);
}

TEST(ArrangeButtonContent, WithoutPictureOrCaptionTheOtherIsCentredAlone) {
    EXPECT_EQ(ArrangeButtonContent({161, 49}, {}, {61, 16}).caption, (Bounds{50, 16, 61, 16}));
    EXPECT_EQ(ArrangeButtonContent({161, 49}, {32, 32}, {0, 16}).glyph, (Bounds{64, 8, 32, 32}));
}

TEST(ArrangeButtonContent, ACaptionWiderThanTheButtonStartsLeftOfIt) {
    // a shrunk button clips, it does not wrap or move the picture past the caption
    const ButtonContent content = ArrangeButtonContent({100, 49}, {32, 32}, {110, 16});
    EXPECT_EQ(content.glyph.left, -23);
    EXPECT_EQ(content.caption.left, 13);
}

}  // namespace
}  // namespace ui
