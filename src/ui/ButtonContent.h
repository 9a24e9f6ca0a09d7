#pragma once
// Where a picture button draws its picture and its caption: the picture at the
// left of the caption with a gap between, the pair centred across the button,
// each of the two centred from top to bottom.
#include "ui/Geometry.h"

namespace ui {

inline constexpr int kGlyphCaptionSpacing = 4;

struct ButtonContent {
    Bounds glyph;
    Bounds caption;
};

// An empty picture or caption (zero width) takes no room and no gap.
ButtonContent ArrangeButtonContent(Size button, Size glyph, Size caption, int spacing = kGlyphCaptionSpacing);

}  // namespace ui
