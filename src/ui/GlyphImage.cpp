#include "ui/GlyphImage.h"

#include <cstdlib>
#include <utility>

#include "common/Ansi.h"
#include "common/Exception.h"

namespace ui {
namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::uint32_t kUncompressed = 0;  // BI_RGB

constexpr auto kBadPicture = rtl::ToAnsi(u8"Image de bouton incorrecte");

std::uint32_t ReadU32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

std::uint16_t ReadU16(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

[[noreturn]] void Fail(std::string_view why) {
    throw rtl::Exception(std::string(kBadPicture) + " : " + std::string(why));
}

std::uint32_t Premultiplied(std::uint32_t bgr, std::uint32_t alpha) {
    auto channel = [&](int shift) { return ((((bgr >> shift) & 0xFF) * alpha + 127) / 255) << shift; };
    return (alpha << 24) | channel(16) | channel(8) | channel(0);
}

}  // namespace

GlyphImage ReadGlyphBitmap(std::string_view file) {
    if (file.size() < kFileHeaderSize + kInfoHeaderSize || file[0] != 'B' || file[1] != 'M') Fail("en-tête");
    const std::uint32_t pixelsAt = ReadU32(file, 10);
    const std::uint32_t infoSize = ReadU32(file, 14);
    const auto width = static_cast<std::int32_t>(ReadU32(file, 18));
    const auto signedHeight = static_cast<std::int32_t>(ReadU32(file, 22));
    const std::uint16_t bitsPerPixel = ReadU16(file, 28);
    const std::uint32_t compression = ReadU32(file, 30);
    if (infoSize < kInfoHeaderSize || width <= 0 || width > 1024 || signedHeight == 0 ||
        std::abs(signedHeight) > 1024)
        Fail("dimensions");
    if ((bitsPerPixel != 32 && bitsPerPixel != 24) || compression != kUncompressed) Fail("format");

    const int height = std::abs(signedHeight);
    const bool bottomUp = signedHeight > 0;
    const std::size_t bytesPerPixel = bitsPerPixel / 8;
    const std::size_t stride = (static_cast<std::size_t>(width) * bytesPerPixel + 3) / 4 * 4;
    if (pixelsAt < kFileHeaderSize + infoSize || file.size() < pixelsAt + stride * height) Fail("taille");

    // Row `y` counted from the top of the picture.
    auto pixelAt = [&](int x, int y) {
        const int row = bottomUp ? height - 1 - y : y;
        const std::size_t at = pixelsAt + row * stride + x * bytesPerPixel;
        const std::uint32_t bgr = static_cast<unsigned char>(file[at]) |
                                  (static_cast<std::uint32_t>(static_cast<unsigned char>(file[at + 1])) << 8) |
                                  (static_cast<std::uint32_t>(static_cast<unsigned char>(file[at + 2])) << 16);
        const std::uint32_t alpha = bytesPerPixel == 4 ? static_cast<unsigned char>(file[at + 3]) : 0;
        return std::pair{bgr, alpha};
    };

    bool hasAlpha = false;
    for (int y = 0; y < height && !hasAlpha; ++y)
        for (int x = 0; x < width && !hasAlpha; ++x) hasAlpha = pixelAt(x, y).second != 0;

    const std::uint32_t transparent = pixelAt(0, height - 1).first;
    GlyphImage image{width, height, {}};
    image.pixels.reserve(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto [bgr, alpha] = pixelAt(x, y);
            image.pixels.push_back(bgr == transparent ? 0 : Premultiplied(bgr, hasAlpha ? alpha : 255));
        }
    }
    return image;
}

}  // namespace ui
