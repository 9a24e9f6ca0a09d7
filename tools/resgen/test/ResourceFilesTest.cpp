// The committed pictures and icon, read as Windows and the buttons read them:
// file layout, headers, transparency and the figures' colours. The files are
// parsed here independently of the generator's own writers; the packed
// pictures are unpacked as the program unpacks them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ui/PackedBytes.h"

namespace {

// Little-endian reads; a read past the end throws, failing the test.
class Bytes {
public:
    // Unpacking here lets the tests use the same offsets for plain and packed pictures. A plain
    // file that cannot be opened leaves no bytes, so the size checks fail.
    explicit Bytes(const std::string& resource) {
        std::ifstream in(std::string(RESOURCES_DIR) + "/" + resource, std::ios::binary);
        data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (resource.ends_with(".packed")) {
            const std::string unpacked =
                ui::UnpackBytes(std::string_view(reinterpret_cast<const char*>(data_.data()), data_.size()));
            data_.assign(unpacked.begin(), unpacked.end());
        }
    }
    std::size_t Size() const { return data_.size(); }
    std::uint32_t U8(std::size_t at) const { return data_.at(at); }
    std::uint32_t U16(std::size_t at) const { return U8(at) | U8(at + 1) << 8; }
    std::uint32_t U32(std::size_t at) const { return U16(at) | U16(at + 2) << 16; }
    // For width and height, which are signed in the header; a negative height would mean rows
    // stored top-down.
    std::int32_t I32(std::size_t at) const { return static_cast<std::int32_t>(U32(at)); }

private:
    std::vector<std::uint8_t> data_;
};

// Members are grouped by type, not in file order, and ReadInfoHeader fills them by position:
// reordering them here means reordering its list too.
struct InfoHeader {
    std::uint32_t size, compression, imageSize, coloursUsed;
    std::int32_t width, height;
    std::uint32_t planes, bitCount;
};

// Offsets count from the header's start, which is 14 in a bitmap file and the image's offset in an
// icon.
InfoHeader ReadInfoHeader(const Bytes& bytes, std::size_t at) {
    return {bytes.U32(at),     bytes.U32(at + 16), bytes.U32(at + 20), bytes.U32(at + 32),
            bytes.I32(at + 4), bytes.I32(at + 8),  bytes.U16(at + 12), bytes.U16(at + 14)};
}

// Bytes in a row, rounded up to whole groups of 32 bits: 48 pixels at 1 bit need 6 bytes and take
// 8.
std::size_t Stride(int width, int bitCount) { return (std::size_t(width) * bitCount + 31) / 32 * 4; }

struct Rgba {
    std::uint32_t r, g, b, a;
    bool IsBlack() const { return r == 0 && g == 0 && b == 0; }
};

// Pixels of a 32-bit DIB, indexed [row from the bottom][column].
std::vector<std::vector<Rgba>> ReadBgra(const Bytes& bytes, std::size_t at, int width, int height) {
    std::vector<std::vector<Rgba>> rows(height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Rows of four-byte pixels need no padding, so the width alone gives the row's start.
            const std::size_t p = at + (std::size_t(y) * width + x) * 4;
            // The file holds blue, green, red, alpha; the indexes put them into Rgba order.
            rows[y].push_back({bytes.U8(p + 2), bytes.U8(p + 1), bytes.U8(p), bytes.U8(p + 3)});
        }
    return rows;
}

// ---------------------------------------------------------------- buttons

struct ButtonCase {
    // Path below RESOURCES_DIR; the ending decides whether Bytes unpacks it.
    std::string file;
    int side;
    const char* figure;
    // A plain function pointer, so the lambdas given for it cannot capture anything.
    bool (*coloursMatch)(const Rgba& mean, int whitePixels);
    int leastWhite;  // white pixels of the figure at least
    bool hasHole;    // transparent pixels enclosed by the figure
};

// Transparent pixels that a flood fill from the border does not reach.
bool HasEnclosedTransparency(const std::vector<std::vector<Rgba>>& rows) {
    // Needs at least one row, as the width is taken from the first.
    const int h = int(rows.size()), w = int(rows[0].size());
    std::vector<std::vector<bool>> reached(h, std::vector<bool>(w, false));
    // A stack of places still to visit, in place of recursion. A place may be on it more than
    // once; the reached test drops the repeats.
    std::vector<std::pair<int, int>> todo;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if ((x == 0 || y == 0 || x == w - 1 || y == h - 1) && rows[y][x].a == 0) todo.emplace_back(x, y);
    while (!todo.empty()) {
        const auto [x, y] = todo.back();
        todo.pop_back();
        // The bounds come first because neighbours are pushed unchecked and may lie outside the
        // picture. Partly covered pixels stop the fill just as opaque ones do.
        if (x < 0 || y < 0 || x >= w || y >= h || reached[y][x] || rows[y][x].a != 0) continue;
        reached[y][x] = true;
        // Four neighbours, no diagonals: a gap that is open merely corner to corner still counts
        // as closed.
        todo.insert(todo.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (rows[y][x].a == 0 && !reached[y][x]) return true;
    return false;
}

// GoogleTest finds this by argument-dependent lookup and shows the file name for a failing case
// instead of the struct's raw bytes.
void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.file; }

class ButtonPicture : public testing::TestWithParam<ButtonCase> {};

TEST_P(ButtonPicture, IsASquareBitmapFileOf32BitsBottomUp) {
    const Bytes bmp(GetParam().file);
    const int side = GetParam().side;
    const std::uint32_t pixels = std::uint32_t(side) * side * 4;
    // Fatal, so the reads below run on a file of the right length. The 54 bytes are the file
    // header of 14 and the info header of 40.
    ASSERT_EQ(bmp.Size(), 54 + pixels);  // 4,150 bytes at 32 pixels
    EXPECT_EQ(bmp.U8(0), 'B');
    EXPECT_EQ(bmp.U8(1), 'M');
    EXPECT_EQ(bmp.U32(2), 54 + pixels);
    EXPECT_EQ(bmp.U32(6), 0u);  // reserved
    EXPECT_EQ(bmp.U32(10), 54u);
    const InfoHeader info = ReadInfoHeader(bmp, 14);
    EXPECT_EQ(info.size, 40u);
    EXPECT_EQ(info.width, side);
    EXPECT_EQ(info.height, side);  // positive: bottom-up
    EXPECT_EQ(info.planes, 1u);
    EXPECT_EQ(info.bitCount, 32u);
    EXPECT_EQ(info.compression, 0u);  // BI_RGB
    // Zero is accepted because the format allows it for uncompressed pictures.
    EXPECT_TRUE(info.imageSize == 0 || info.imageSize == pixels);
    EXPECT_EQ(info.coloursUsed, 0u);
}

TEST_P(ButtonPicture, OutsideIsTransparentBlackAndFigureNeverBlack) {
    const int side = GetParam().side;
    // The temporary Bytes may go after this line, since ReadBgra returns the pixel values
    // themselves.
    const auto rows = ReadBgra(Bytes(GetParam().file), 54, side, side);
    const Rgba& bottomLeft = rows[0][0];  // the button's transparent colour
    EXPECT_TRUE(bottomLeft.IsBlack() && bottomLeft.a == 0);
    int opaque = 0, edge = 0;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const Rgba& p = rows[y][x];
            // Adds the position to the message of a check that fails within this round of the
            // loop.
            SCOPED_TRACE("pixel " + std::to_string(x) + "," + std::to_string(y) + " from the bottom left");
            if (p.a == 0) {
                EXPECT_TRUE(p.IsBlack());
            } else {
                EXPECT_FALSE(p.IsBlack());
            }
            opaque += p.a == 255;
            edge += p.a > 0 && p.a < 255;
        }
    // At 32 pixels a side that is 256 of 1,024.
    EXPECT_GE(opaque, side * side / 4) << "the figure fills too little of the picture";
    EXPECT_GT(edge, 0) << "the edges are not antialiased";
}

TEST_P(ButtonPicture, ShowsItsFigure) {
    const int side = GetParam().side;
    const auto rows = ReadBgra(Bytes(GetParam().file), 54, side, side);
    // Sums take opaque pixels alone, so faint edges don't count. Even 4,096 pixels of 255 make
    // 1,044,480, far within 32 bits.
    Rgba sum{0, 0, 0, 0};
    int count = 0, white = 0;
    for (const auto& row : rows)
        for (const Rgba& p : row)
            if (p.a == 255) {
                sum = {sum.r + p.r, sum.g + p.g, sum.b + p.b, 0};
                ++count;
                white += p.r >= 240 && p.g >= 240 && p.b >= 240;
            }
    // Fatal, because the mean below divides by this count.
    ASSERT_GT(count, 0);
    const Rgba mean{sum.r / count, sum.g / count, sum.b / count, 255};
    EXPECT_GE(white, GetParam().leastWhite) << "too little white in " << GetParam().figure;
    EXPECT_TRUE(GetParam().coloursMatch(mean, white))
        << "not " << GetParam().figure << ": mean colour " << mean.r << "," << mean.g << "," << mean.b << ", " << white
        << " white pixels";
    // Compared both ways: a missing hole fails for the wheel, and an unexpected one fails for the
    // power sign.
    EXPECT_EQ(HasEnclosedTransparency(rows), GetParam().hasHole);
}

// Each button at 100, 125, 150 and 200 %: the 32-pixel picture a bitmap file,
// the others packed. The white of the on/off sign grows with the area.
std::vector<ButtonCase> ButtonCases() {
    std::vector<ButtonCase> cases;
    for (const int side : {32, 40, 48, 64}) {
        const std::string suffix = side == 32 ? ".bmp" : "_" + std::to_string(side) + ".bmp.packed";
        // Gives 40, 62, 90 and 160 pixels for the four sides; the division rounds 62.5 down.
        const int white = 40 * side * side / (32 * 32);
        // Blue has to lead red by more than 60 and green by more than 20 in the mean. No white is
        // asked for, but the wheel must have a hole.
        cases.push_back({"pictures/BoutonTests" + suffix, side, "a blue cog wheel",
                         [](const Rgba& m, int) { return m.b > m.r + 60 && m.b > m.g + 20; }, 0, true});
        cases.push_back({"pictures/BoutonFermer" + suffix, side, "a white sign on red",
                         [](const Rgba& m, int) { return m.r > m.g + 60 && m.r > m.b + 60; }, white, false});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Committed, ButtonPicture, testing::ValuesIn(ButtonCases()),
                         [](const testing::TestParamInfo<ButtonCase>& info) {
                             // Test names may not hold slashes or dots, so the folder and all from
                             // the first dot are cut: pictures/BoutonTests_40.bmp.packed becomes
                             // BoutonTests_40. The side in the name keeps the cases distinct.
                             const std::string name = info.param.file.substr(info.param.file.find('/') + 1);
                             return name.substr(0, name.find('.'));
                         });

// ---------------------------------------------------------------- icon

struct IconImage {
    // Width and height alike; SetUp checks that the two bytes agree.
    int size;
    std::uint32_t bitCount;
    // Bytes of the whole DIB, with header, palette and mask.
    std::uint32_t length;
    // Counted from the start of the file.
    std::uint32_t offset;
};

// GoogleTest builds a new fixture for each test, so the icon is read and its directory parsed anew
// every time. A fatal failure in SetUp keeps the test body from running on a broken directory.
class MainIcon : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_GE(ico_.Size(), 6u);
        // The count at offset 4 fixes the directory's length: nine images end it at 150.
        directoryEnd_ = 6 + 16 * std::size_t(ico_.U16(4));
        ASSERT_GE(ico_.Size(), directoryEnd_);
        for (std::size_t i = 0; i < ico_.U16(4); ++i) {
            const std::size_t e = 6 + 16 * i;
            EXPECT_EQ(ico_.U8(e), ico_.U8(e + 1)) << "square";
            EXPECT_EQ(ico_.U8(e + 2), 0u) << "colour count of 256 colours and more";
            EXPECT_EQ(ico_.U8(e + 3), 0u) << "reserved";
            EXPECT_EQ(ico_.U16(e + 4), 1u) << "planes";
            // Within an entry the bit count is at 6, the length at 8 and the offset at 12.
            images_.push_back({int(ico_.U8(e)), ico_.U16(e + 6), ico_.U32(e + 8), ico_.U32(e + 12)});
        }
    }

    // Whether the AND mask leaves pixel (x, y from the bottom) out.
    bool MaskedOut(const IconImage& image, int x, int y) const {
        // The mask follows the header, the palette of 256 × 4 bytes if there is one, and the
        // colour rows. For 48 pixels at 8 bits it starts 40 + 1,024 + 2,304 = 3,368 bytes into the
        // image.
        const std::size_t mask =
            image.offset + 40 + (image.bitCount == 8 ? 1024 : 0) + Stride(image.size, int(image.bitCount)) * image.size;
        // The leftmost pixel is the highest bit: x = 10 is in byte 1 under 0x80 >> 2 = 0x20.
        return (ico_.U8(mask + Stride(image.size, 1) * y + x / 8) & (0x80u >> (x % 8))) != 0;
    }

    std::size_t directoryEnd_ = 0;
    Bytes ico_{"icon/MAINICON.ico"};
    std::vector<IconImage> images_;
};

// The 200 % big icon at 32 bits only: a screen of 256 colours is at 100 %.
TEST_F(MainIcon, ListsFourSizesEachAt256ColoursAndAt32BitsAnd64PixelsAt32Bits) {
    EXPECT_EQ(ico_.U16(0), 0u);
    EXPECT_EQ(ico_.U16(2), 1u) << "an icon, not a cursor";
    // A multiset, so that an image listed twice fails the comparison, while the order in the
    // directory is left free.
    std::multiset<std::pair<int, std::uint32_t>> found;
    for (const IconImage& image : images_) found.emplace(image.size, image.bitCount);
    const std::multiset<std::pair<int, std::uint32_t>> expected{{48, 8},  {32, 8},  {24, 8},  {16, 8}, {64, 32},
                                                                {48, 32}, {32, 32}, {24, 32}, {16, 32}};
    EXPECT_EQ(found, expected);
}

TEST_F(MainIcon, ImagesFillTheFileAfterTheDirectoryWithoutGapOrOverlap) {
    // Sorts a copy by position, as the directory need not list images in the order they are
    // stored.
    auto byOffset = images_;
    std::sort(byOffset.begin(), byOffset.end(), [](auto& a, auto& b) { return a.offset < b.offset; });
    std::size_t next = directoryEnd_;
    for (const IconImage& image : byOffset) {
        EXPECT_EQ(image.offset, next) << image.size << " px, " << image.bitCount << " bits";
        // Goes on from the offset actually read, so one misplaced image does not make all later
        // ones fail as well.
        next = image.offset + std::size_t(image.length);
    }
    // Catches bytes left over after the last image, or an image reaching past the end.
    EXPECT_EQ(next, ico_.Size());
}

TEST_F(MainIcon, EachImageIsADibOfDoubledHeightWithColourThenMask) {
    for (const IconImage& image : images_) {
        SCOPED_TRACE(std::to_string(image.size) + " px, " + std::to_string(image.bitCount) + " bits");
        const InfoHeader info = ReadInfoHeader(ico_, image.offset);
        EXPECT_EQ(info.size, 40u);
        EXPECT_EQ(info.width, image.size);
        EXPECT_EQ(info.height, 2 * image.size);
        EXPECT_EQ(info.planes, 1u);
        EXPECT_EQ(info.bitCount, image.bitCount);
        EXPECT_EQ(info.compression, 0u);
        EXPECT_EQ(info.coloursUsed, 0u);
        // Colour and mask rows are padded separately: 32 pixels at 32 bits take (128 + 4) × 32 =
        // 4,224 bytes.
        const std::size_t pixels =
            (Stride(image.size, int(image.bitCount)) + Stride(image.size, 1)) * std::size_t(image.size);
        // The directory's length also covers the info header and palette, which the header's own
        // image size leaves out.
        EXPECT_EQ(image.length, 40 + (image.bitCount == 8 ? 1024 : 0) + pixels);
        EXPECT_TRUE(info.imageSize == 0 || info.imageSize == pixels);
    }
}

TEST_F(MainIcon, OutsideIsMaskedAndBlackAndFigureNeverBlack) {
    for (const IconImage& image : images_) {
        SCOPED_TRACE(std::to_string(image.size) + " px, " + std::to_string(image.bitCount) + " bits");
        const std::size_t colours = image.offset + 40;
        // Stays empty for 8-bit images, whose colours are looked up through the palette below.
        const auto bgra =
            image.bitCount == 32 ? ReadBgra(ico_, colours, image.size, image.size) : std::vector<std::vector<Rgba>>{};
        int drawn = 0;
        EXPECT_TRUE(MaskedOut(image, 0, 0)) << "bottom-left corner";
        for (int y = 0; y < image.size; ++y)
            for (int x = 0; x < image.size; ++x) {
                const bool masked = MaskedOut(image, x, y);
                drawn += !masked;
                if (image.bitCount == 8) {
                    // Index rows start after the 1,024 palette bytes and run bottom-up like the
                    // mask, so the same y serves both.
                    const std::uint32_t index = ico_.U8(colours + 1024 + Stride(image.size, 8) * y + x);
                    // Palette entries take four bytes each, the fourth not being part of the
                    // colour.
                    const std::size_t entry = colours + 4 * index;
                    const bool black = ico_.U8(entry) == 0 && ico_.U8(entry + 1) == 0 && ico_.U8(entry + 2) == 0;
                    // Holds in both directions: a masked pixel must be black, and a drawn one must
                    // not be.
                    EXPECT_EQ(black, masked) << "pixel " << x << "," << y << ", index " << index;
                } else {
                    const Rgba& p = bgra[y][x];
                    // Alpha from 1 to 254 is checked for colour alone; whether such a pixel is
                    // masked depends on its coverage, so nothing is asked here.
                    if (p.a == 0) {
                        EXPECT_TRUE(p.IsBlack() && masked) << "pixel " << x << "," << y;
                    } else {
                        EXPECT_FALSE(p.IsBlack()) << "pixel " << x << "," << y;
                    }
                    if (p.a == 255) {
                        EXPECT_FALSE(masked) << "pixel " << x << "," << y;
                    }
                }
            }
        EXPECT_GE(drawn, image.size * image.size / 4) << "the figure fills too little of the image";
    }
}

TEST_F(MainIcon, BothDepthsOfASizeHaveTheSameShape) {
    for (const IconImage& low : images_) {
        for (const IconImage& high : images_) {
            // Pairs an 8-bit image with the 32-bit one of its size. The 64-pixel image has no such
            // partner and is passed over.
            if (low.size != high.size || low.bitCount != 8 || high.bitCount != 32) continue;
            SCOPED_TRACE(std::to_string(low.size) + " px");
            for (int y = 0; y < low.size; ++y)
                for (int x = 0; x < low.size; ++x)
                    EXPECT_EQ(MaskedOut(low, x, y), MaskedOut(high, x, y)) << "pixel " << x << "," << y;
        }
    }
}

}  // namespace
