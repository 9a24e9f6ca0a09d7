#include "ui/GlyphBitmap.h"

#include <cstring>

#include "platform/win32/SystemError.h"

namespace ui {

GlyphBitmap::GlyphBitmap(const GlyphImage& image) : size_{image.width, image.height} {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = image.width;
    info.bmiHeader.biHeight = -image.height;  // top row first, as the image holds them
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap_.reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap_ || !bits) platform::win32::RaiseLastOSError();
    std::memcpy(bits, image.pixels.data(), image.pixels.size() * sizeof image.pixels[0]);
}

void GlyphBitmap::Draw(HDC dc, int x, int y) const {
    const UniqueMemoryDc source(CreateCompatibleDC(dc));
    if (!source) return;
    const SelectedObject selected(source.get(), bitmap_.get());
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    // gdi32's own entry, which msimg32's AlphaBlend forwards to: one library fewer at start-up.
    GdiAlphaBlend(dc, x, y, size_.width, size_.height, source.get(), 0, 0, size_.width, size_.height, blend);
}

}  // namespace ui
