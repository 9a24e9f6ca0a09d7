#pragma once
// A button picture is drawn for each of the scales a screen is commonly set
// to (100, 125, 150 and 200 %), each a resource of its own: the layout's name
// for the 32-pixel one, a bitmap file; with "_<side>" for the others, their
// bitmap files packed (PackedBytes.h). A screen takes the
// largest that is not larger than 32 pixels at its DPI, drawn as it is: a
// picture stretched by the system blurs, and one enlarged is blurred.
#include <string>

namespace ui {

inline constexpr int kGlyphSides[] = {32, 40, 48, 64};

// The side of the picture to draw at `dpi`.
int GlyphSideFor(int dpi);

// The resource holding the picture of side `side` of the layout's `glyph`.
std::string GlyphResourceName(const std::string& glyph, int side);

}  // namespace ui
