#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/Exception.h"
#include "ui/GlyphImage.h"

namespace ui {
namespace {

// A bitmap file as a paint program writes it. `rows` are top row first, each
// pixel 0xAARRGGBB; bottomUp stores the last row first (the usual layout).
std::string BitmapFile(int width, const std::vector<std::vector<std::uint32_t>>& rows, int bitsPerPixel = 32,
                       bool bottomUp = true) {
    const int height = static_cast<int>(rows.size());
    const int bytesPerPixel = bitsPerPixel / 8;
    const int stride = (width * bytesPerPixel + 3) / 4 * 4;
    std::string file;
    auto put = [&](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) file += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    file += "BM";
    put(14 + 40 + stride * height, 4);
    put(0, 4);
    put(14 + 40, 4);
    put(40, 4);
    put(static_cast<std::uint32_t>(width), 4);
    put(static_cast<std::uint32_t>(bottomUp ? height : -height), 4);
    put(1, 2);
    put(static_cast<std::uint32_t>(bitsPerPixel), 2);
    put(0, 4);  // BI_RGB
    put(static_cast<std::uint32_t>(stride * height), 4);
    put(2835, 4);
    put(2835, 4);
    put(0, 4);
    put(0, 4);
    for (int r = 0; r < height; ++r) {
        const auto& row = rows[bottomUp ? height - 1 - r : r];
        for (std::uint32_t pixel : row) put(pixel, bytesPerPixel);
        for (int pad = width * bytesPerPixel; pad < stride; ++pad) file += '\0';
    }
    return file;
}

constexpr std::uint32_t kBlack = 0x00000000;

TEST(ReadGlyphBitmap, TheBottomLeftColourIsTransparentWhereverItIs) {
    // no alpha at all: every other pixel is opaque
    const GlyphImage image = ReadGlyphBitmap(BitmapFile(3, {{kBlack, 0x00FF0000, kBlack},  // top
                                                            {kBlack, 0x000000FF, 0x0000FF00}}));
    ASSERT_EQ(image.width, 3);
    ASSERT_EQ(image.height, 2);
    EXPECT_EQ(image.pixels, (std::vector<std::uint32_t>{0, 0xFFFF0000, 0, 0, 0xFF0000FF, 0xFF00FF00}));
}

TEST(ReadGlyphBitmap, KeepsAlphaForSmoothEdgesPremultiplied) {
    const GlyphImage image = ReadGlyphBitmap(BitmapFile(2, {{0xFF2060C0, 0x80FF8000}, {kBlack, 0x00102030}}));
    // 0x80 of 0xFF is 0x80, of 0x80 is 0x40; the black outside stays invisible;
    // a colour pixel with alpha 0 contributes nothing
    EXPECT_EQ(image.pixels, (std::vector<std::uint32_t>{0xFF2060C0, 0x80804000, 0, 0}));
}

TEST(ReadGlyphBitmap, TheTransparentColourIsTheBottomLeftOneEvenIfNotBlack) {
    const GlyphImage image = ReadGlyphBitmap(BitmapFile(2, {{0x00FF00FF, 0x00000000}, {0x00FF00FF, 0x00123456}}));
    EXPECT_EQ(image.pixels, (std::vector<std::uint32_t>{0, 0xFF000000, 0, 0xFF123456}));
}

TEST(ReadGlyphBitmap, ReadsTopDownAnd24BitFilesToo) {
    const std::vector<std::vector<std::uint32_t>> rows{{0x00ABCDEF, kBlack, 0x00010203}, {kBlack, 0x00FFFFFF, kBlack}};
    const std::vector<std::uint32_t> expected{0xFFABCDEF, 0, 0xFF010203, 0, 0xFFFFFFFF, 0};
    EXPECT_EQ(ReadGlyphBitmap(BitmapFile(3, rows, 32, false)).pixels, expected);
    // 24-bit rows of 9 bytes are padded to 12
    EXPECT_EQ(ReadGlyphBitmap(BitmapFile(3, rows, 24)).pixels, expected);
}

TEST(ReadGlyphBitmap, RefusesWhatIsNotAnUncompressedTrueColourBitmap) {
    const std::string good = BitmapFile(2, {{kBlack, 0x00FF0000}, {kBlack, kBlack}});
    std::string notBitmap = good;
    notBitmap[0] = 'X';
    std::string eightBits = good;
    eightBits[28] = 8;
    std::string compressed = good;
    compressed[30] = 3;  // BI_BITFIELDS
    const std::string truncated = good.substr(0, good.size() - 1);
    const std::string headerOnly = good.substr(0, 30);
    for (const std::string& bad : {notBitmap, eightBits, compressed, truncated, headerOnly, std::string()})
        EXPECT_THROW(ReadGlyphBitmap(bad), rtl::Exception);
}

// The pictures the program ships, once they are in resources/pictures.
class ShippedPicture : public testing::TestWithParam<const char*> {};

TEST_P(ShippedPicture, IsA32By32FigureOnATransparentBackground) {
    const std::filesystem::path path = std::filesystem::path(RESOURCES_DIR) / "pictures" / GetParam();
    if (!std::filesystem::exists(path)) GTEST_SKIP() << path << " not drawn yet";
    std::ifstream in(path, std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const GlyphImage image = ReadGlyphBitmap(file);
    ASSERT_EQ(image.width, 32);
    ASSERT_EQ(image.height, 32);
    // the corners are background, hence transparent; the figure is mostly opaque
    for (std::size_t corner : {0u, 31u, 32u * 31u, 32u * 32u - 1u}) EXPECT_EQ(image.pixels[corner], 0u) << corner;
    int opaque = 0;
    for (std::uint32_t pixel : image.pixels) opaque += (pixel >> 24) == 0xFF;
    EXPECT_GT(opaque, 200);
}

INSTANTIATE_TEST_SUITE_P(Pictures, ShippedPicture, testing::Values("BoutonTests.bmp", "BoutonFermer.bmp"));

}  // namespace
}  // namespace ui
