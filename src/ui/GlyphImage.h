#pragma once
// A button picture read from the bytes of a Windows bitmap file.
#include <cstdint>
#include <string_view>
#include <vector>

namespace ui {

// Pixels top row first, each 0xAARRGGBB with the colour premultiplied by the
// alpha, ready to be blended onto the button face.
struct GlyphImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// Reads an uncompressed 24- or 32-bit bitmap file, rows bottom-up or top-down,
// at most 1024 pixels a side. The colour of the bottom-left pixel is
// transparent. A 32-bit picture whose alpha bytes are not all zero keeps its
// alpha (smooth edges); otherwise every other pixel is opaque. Throws
// rtl::Exception for bytes that are not such a bitmap, or whose headers place
// or size the pixels outside the bytes given.
GlyphImage ReadGlyphBitmap(std::string_view file);

}  // namespace ui
