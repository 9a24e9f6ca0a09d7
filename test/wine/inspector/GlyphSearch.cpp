#include "inspector/GlyphSearch.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "inspector/WindowSearch.h"
#include "ui/GlyphImage.h"
#include "ui/Handles.h"
#include "ui/PackedBytes.h"

namespace inspector {
namespace {

// The blend's rounding differs between systems by a unit or two.
constexpr int kTolerance = 3;

struct Capture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0x00RRGGBB, top row first
    std::uint32_t At(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

// What the screen shows of the button's client area.
Capture CaptureClient(HWND button) {
    RECT client{};
    GetClientRect(button, &client);
    POINT origin{0, 0};
    ClientToScreen(button, &origin);
    Capture capture{client.right, client.bottom, {}};
    if (capture.width <= 0 || capture.height <= 0) Fail("the button has no client area");
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = capture.width;
    info.bmiHeader.biHeight = -capture.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    const ui::WindowDc screen(nullptr);
    void* bits = nullptr;
    const ui::UniqueBitmap bitmap(CreateDIBSection(screen.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    const ui::UniqueMemoryDc memory(CreateCompatibleDC(screen.get()));
    if (!bitmap || !bits || !memory) Fail("cannot make a bitmap for the button's pixels");
    {
        const ui::SelectedObject selected(memory.get(), bitmap.get());
        if (!BitBlt(memory.get(), 0, 0, capture.width, capture.height, screen.get(), origin.x, origin.y, SRCCOPY))
            Fail("cannot read the button's pixels from the screen");
    }
    GdiFlush();
    capture.pixels.resize(std::size_t(capture.width) * std::size_t(capture.height));
    std::memcpy(capture.pixels.data(), bits, capture.pixels.size() * sizeof capture.pixels[0]);
    for (auto& pixel : capture.pixels) pixel &= 0xFFFFFF;
    return capture;
}

bool Near(std::uint32_t shown, std::uint32_t expected, int shift) {
    return std::abs(int((shown >> shift) & 0xFF) - int((expected >> shift) & 0xFF)) <= kTolerance;
}

// The premultiplied pixel over `under`, as an alpha blend puts it.
std::uint32_t Over(std::uint32_t pixel, std::uint32_t under) {
    const std::uint32_t alpha = pixel >> 24;
    std::uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const std::uint32_t channel =
            ((pixel >> shift) & 0xFF) + (((under >> shift) & 0xFF) * (255 - alpha) + 127) / 255;
        out |= (channel > 255 ? 255 : channel) << shift;
    }
    return out;
}

bool ShownAt(const Capture& capture, const ui::GlyphImage& image, int left, int top) {
    const std::uint32_t under = capture.At(left, top);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const std::uint32_t expected =
                Over(image.pixels[std::size_t(y) * std::size_t(image.width) + std::size_t(x)], under);
            const std::uint32_t shown = capture.At(left + x, top + y);
            if (!Near(shown, expected, 0) || !Near(shown, expected, 8) || !Near(shown, expected, 16)) return false;
        }
    return true;
}

}  // namespace

std::string GlyphFacts(HWND button, const std::string& fileName, std::string bytes) {
    if (fileName.size() > 7 && fileName.compare(fileName.size() - 7, 7, ".packed") == 0) bytes = ui::UnpackBytes(bytes);
    const ui::GlyphImage image = ui::ReadGlyphBitmap(bytes);
    if (image.pixels.empty() || image.pixels[0] != 0) Fail("the picture's top-left corner is not transparent");
    const Capture capture = CaptureClient(button);
    for (int top = 0; top + image.height <= capture.height; ++top)
        for (int left = 0; left + image.width <= capture.width; ++left)
            if (ShownAt(capture, image, left, top))
                return "glyph=found\nglyph_at=" + std::to_string(left) + " " + std::to_string(top) +
                       "\nglyph_size=" + std::to_string(image.width) + "x" + std::to_string(image.height) + "\n";
    return "glyph=absent\n";
}

}  // namespace inspector
