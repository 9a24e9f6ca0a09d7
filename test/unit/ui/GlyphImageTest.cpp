#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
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

TEST(ReadGlyphBitmap, TheTransparentColourIsTheBottomLeftOneInATopDownFileToo) {
    // stored top row first, so the bottom-left pixel is in the last stored row,
    // and the first stored one (black here) is opaque
    const GlyphImage image =
        ReadGlyphBitmap(BitmapFile(2, {{0x00000000, 0x00FF00FF}, {0x00FF00FF, 0x00123456}}, 32, false));
    EXPECT_EQ(image.pixels, (std::vector<std::uint32_t>{0xFF000000, 0, 0, 0xFF123456}));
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

// Header fields, by their offset in the file.
constexpr std::size_t kPixelsAt = 10, kInfoSize = 14, kWidth = 18, kHeight = 22, kPlanes = 26, kBitCount = 28,
                      kCompression = 30;

std::string Patched(std::string file, std::size_t at, std::uint32_t value, int bytes = 4) {
    for (int i = 0; i < bytes; ++i) file[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return file;
}

std::string Picture32By32() {
    return BitmapFile(32, std::vector<std::vector<std::uint32_t>>(32, std::vector<std::uint32_t>(32, 0x00336699)));
}

std::string FailureOf(const std::string& file) {
    try {
        ReadGlyphBitmap(file);
    } catch (const rtl::Exception& failure) {
        return failure.Message();
    }
    return "(no failure)";
}

struct CraftedHeader {
    const char* what;
    std::string file;
    const char* refusal;  // the reason the failure gives: it is refused for that fault, not by luck
};

// Each header is refused with the program's own failure, for its own fault.
// The arithmetic is 64-bit whatever the width of size_t; the i686 build
// checks the wrapping sum too (a static_assert beside the reader).
TEST(ReadGlyphBitmap, RefusesCraftedHeadersForTheirOwnFault) {
    const std::string good = Picture32By32();  // 4,150 bytes, pixels at 54
    ASSERT_EQ(good.size(), 4150u);
    ASSERT_EQ(FailureOf(good), "(no failure)");
    const std::uint32_t end = static_cast<std::uint32_t>(good.size());
    const CraftedHeader cases[] = {
        // -INT_MIN has no 32-bit value: std::abs leaves it negative and it used to pass "at most 1024"
        {"height INT_MIN", Patched(good, kHeight, 0x80000000u), "dimensions"},
        // 0xFFFFF000 + 32 rows of 128 bytes = 2^32: 0 in a 32-bit size_t, inside any file
        {"offset that wraps at 32 bits", Patched(good, kPixelsAt, 0xFFFFF000u), "position des pixels"},
        {"offset of 4 GB - 1", Patched(good, kPixelsAt, 0xFFFFFFFFu), "position des pixels"},
        {"offset past the end", Patched(good, kPixelsAt, end + 1), "position des pixels"},
        {"offset at the end", Patched(good, kPixelsAt, end), "taille"},
        {"offset one row late", Patched(good, kPixelsAt, 54 + 128), "taille"},
        {"offset one byte late", Patched(good, kPixelsAt, 55), "taille"},
        {"offset inside the headers", Patched(good, kPixelsAt, 53), "position des pixels"},
        {"offset 0", Patched(good, kPixelsAt, 0), "position des pixels"},
        {"truncated rows", good.substr(0, good.size() - 1), "taille"},
        {"width 0", Patched(good, kWidth, 0), "dimensions"},
        {"width -32", Patched(good, kWidth, static_cast<std::uint32_t>(-32)), "dimensions"},
        {"width INT_MIN", Patched(good, kWidth, 0x80000000u), "dimensions"},
        {"width 1025", Patched(good, kWidth, 1025), "dimensions"},
        // width * 4 bytes = 2^32: a row of 0 bytes in a 32-bit size_t
        {"width 2^30", Patched(good, kWidth, 0x40000000u), "dimensions"},
        {"width INT_MAX", Patched(good, kWidth, 0x7FFFFFFFu), "dimensions"},
        {"height 0", Patched(good, kHeight, 0), "dimensions"},
        {"height 1025", Patched(good, kHeight, 1025), "dimensions"},
        {"height -1025", Patched(good, kHeight, static_cast<std::uint32_t>(-1025)), "dimensions"},
        {"height INT_MAX", Patched(good, kHeight, 0x7FFFFFFFu), "dimensions"},
        {"height INT_MIN + 1", Patched(good, kHeight, 0x80000001u), "dimensions"},
        {"1 bit per pixel", Patched(good, kBitCount, 1, 2), "format"},
        {"8 bits per pixel", Patched(good, kBitCount, 8, 2), "format"},
        {"16 bits per pixel", Patched(good, kBitCount, 16, 2), "format"},
        {"0 bits per pixel", Patched(good, kBitCount, 0, 2), "format"},
        {"64 bits per pixel", Patched(good, kBitCount, 64, 2), "format"},
        {"65535 bits per pixel", Patched(good, kBitCount, 0xFFFF, 2), "format"},
        {"0 planes", Patched(good, kPlanes, 0, 2), "format"},
        {"2 planes", Patched(good, kPlanes, 2, 2), "format"},
        {"run-length compression", Patched(good, kCompression, 1), "format"},
        {"bit fields", Patched(good, kCompression, 3), "format"},
        {"compression 2^32 - 1", Patched(good, kCompression, 0xFFFFFFFFu), "format"},
        // the information header claims another size than the one it has
        {"core header size", Patched(good, kInfoSize, 12), "en-t\xEAte"},
        {"header size 0", Patched(good, kInfoSize, 0), "en-t\xEAte"},
        {"header size 41", Patched(good, kInfoSize, 41), "en-t\xEAte"},
        // 14 + this size wraps to 4 in a 32-bit size_t
        {"header size 2^32 - 10", Patched(good, kInfoSize, 0xFFFFFFF6u), "en-t\xEAte"},
        // a V5 header would run over the pixels that start at 54
        {"V5 header size before pixels at 54", Patched(good, kInfoSize, 124), "position des pixels"},
        {"not BM", Patched(good, 0, 'B' | ('A' << 8), 2), "en-t\xEAte"},
        {"headers cut short", good.substr(0, 53), "en-t\xEAte"},
        {"empty", std::string(), "en-t\xEAte"},
    };
    for (const CraftedHeader& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string failure = FailureOf(c.file);
        EXPECT_THAT(failure, testing::StartsWith("Image de bouton incorrecte : "));
        EXPECT_THAT(failure, testing::EndsWith(c.refusal));
    }
}

TEST(ReadGlyphBitmap, HonoursTheOffsetAndTheLaterInformationHeaders) {
    const std::string good = BitmapFile(2, {{kBlack, 0x00FF0000}, {kBlack, 0x000000FF}});
    const std::vector<std::uint32_t> expected{0, 0xFFFF0000, 0, 0xFF0000FF};
    // 16 bytes between the headers and the pixels (a colour table, say)
    std::string gap = Patched(good, kPixelsAt, 54 + 16);
    gap.insert(54, 16, '\x7F');
    EXPECT_EQ(ReadGlyphBitmap(gap).pixels, expected);
    // a BITMAPV5HEADER: 124 bytes, pixels after it
    std::string v5 = Patched(Patched(good, kInfoSize, 124), kPixelsAt, 14 + 124);
    v5.insert(54, 124 - 40, '\0');
    EXPECT_EQ(ReadGlyphBitmap(v5).pixels, expected);
    // the largest sides it takes, bottom-up and top-down
    const std::vector<std::vector<std::uint32_t>> tall(1024, std::vector<std::uint32_t>(1, 0x00FFFFFF));
    EXPECT_EQ(ReadGlyphBitmap(BitmapFile(1, tall)).height, 1024);
    EXPECT_EQ(ReadGlyphBitmap(BitmapFile(1, tall, 24, false)).height, 1024);
    EXPECT_EQ(ReadGlyphBitmap(BitmapFile(1024, {std::vector<std::uint32_t>(1024, 0x00FFFFFF)})).width, 1024);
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
