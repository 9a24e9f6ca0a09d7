#include "ui/GlyphSizes.h"

#include "ui/Scaling.h"

namespace ui {

int GlyphSideFor(int dpi) {
    const int wanted = MulDivRounded(kGlyphSides[0], dpi, 96);
    int side = kGlyphSides[0];
    for (const int drawn : kGlyphSides)
        if (drawn <= wanted) side = drawn;
    return side;
}

std::string GlyphResourceName(const std::string& glyph, int side) {
    return side == kGlyphSides[0] ? glyph : glyph + "_" + std::to_string(side);
}

}  // namespace ui
