#pragma once
// A button picture as a bitmap of the screen, blended onto the button face
// through its alpha (the transparent colour has none).
#include "ui/Geometry.h"
#include "ui/GlyphImage.h"
#include "ui/Handles.h"

namespace ui {

class GlyphBitmap {
public:
    // Throws rtl::EOSError when the system cannot make the bitmap.
    explicit GlyphBitmap(const GlyphImage& image);

    Size Dimensions() const { return size_; }
    void Draw(HDC dc, int x, int y) const;

private:
    Size size_;
    UniqueBitmap bitmap_;
};

}  // namespace ui
