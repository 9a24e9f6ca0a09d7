/*
 * Turns rasters into the bytes of one .ico file. EncodeIconFile first builds a DIB for each
 * raster, through Dib8 or Dib32, because the directory ahead of the pictures has to state their
 * lengths and offsets. Both forms take their AND mask from the same half-coverage test. The 8-bit
 * form keeps palette index 0 for masked pixels, which is why NearestFigureIndex starts its search
 * at 1.
 */
#include "IconFile.h"

#include "ByteWriter.h"
#include "common/Exception.h"

namespace resgen {

namespace {

constexpr std::uint32_t kDirectoryHeaderSize = 6;
constexpr std::uint32_t kDirectoryEntrySize = 16;

// A cube colour lands at index 36r + 6g + b, with r, g and b as steps from 0 to 5: full red (5, 0,
// 0) is index 180.
Palette MakeFixedPalette() {
    Palette palette{};
    std::size_t i = 0;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                palette[i++] = {std::uint8_t(r * 51), std::uint8_t(g * 51), std::uint8_t(b * 51)};
    // Indexes 216 to 255 get greys from 6 to 248, so the ramp repeats neither black nor white and
    // index 0 stays the one black entry.
    for (int grey = 1; i < palette.size(); ++grey, ++i) {
        const auto level = static_cast<std::uint8_t>(grey * 255 / 41);
        palette[i] = {level, level, level};
    }
    return palette;
}

std::vector<bool> TransparencyOf(const Raster& raster) {
    std::vector<bool> transparent;
    for (int y = 0; y < raster.Height(); ++y)
        for (int x = 0; x < raster.Width(); ++x) transparent.push_back(IsMaskedOut(raster.At(x, y)));
    return transparent;
}

std::vector<std::uint8_t> Dib8(const Raster& raster) {
    std::vector<std::uint8_t> indexes;
    for (int y = 0; y < raster.Height(); ++y)
        for (int x = 0; x < raster.Width(); ++x) {
            const Pixel& p = raster.At(x, y);
            // Windows XORs the colours onto what the AND mask kept, so black under a masked pixel
            // leaves the background unchanged.
            indexes.push_back(IsMaskedOut(p) ? 0 : NearestFigureIndex(p));
        }
    const auto colour = IndexRows(indexes, raster.Width(), raster.Height());
    const auto mask = MaskRows(TransparencyOf(raster), raster.Width(), raster.Height());
    ByteWriter out;
    // The height counts colour and mask rows together: 96 for a 48-pixel picture, whose rows take
    // 2,304 + 384 bytes.
    WriteInfoHeader(out, raster.Width(), raster.Height() * 2, 8, std::uint32_t(colour.size() + mask.size()));
    for (const PaletteEntry& c : FixedPalette()) out.Append({c.b, c.g, c.r, 0});
    out.Append(colour);
    out.Append(mask);
    return out.Bytes();
}

std::vector<std::uint8_t> Dib32(const Raster& raster) {
    const auto colour = BgraRows(raster);
    const auto mask = MaskRows(TransparencyOf(raster), raster.Width(), raster.Height());
    ByteWriter out;
    WriteInfoHeader(out, raster.Width(), raster.Height() * 2, 32, std::uint32_t(colour.size() + mask.size()));
    out.Append(colour);
    out.Append(mask);
    return out.Bytes();
}

}  // namespace

const Palette& FixedPalette() {
    static const Palette palette = MakeFixedPalette();
    return palette;
}

// On a tie the lower index stays. A pixel of 1, 1, 1 gets index 216, the grey of 6, at distance 9
// × 25 = 225.
std::uint8_t NearestFigureIndex(const Pixel& pixel) {
    const Palette& palette = FixedPalette();
    std::size_t best = 1;
    long bestDistance = -1;
    for (std::size_t i = 1; i < palette.size(); ++i) {
        const long dr = long(pixel.r) - palette[i].r;
        const long dg = long(pixel.g) - palette[i].g;
        const long db = long(pixel.b) - palette[i].b;
        // Weighted as the eye is more sensitive to green than to red, and least to blue.
        const long distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        if (bestDistance < 0 || distance < bestDistance) best = i, bestDistance = distance;
    }
    return static_cast<std::uint8_t>(best);
}

std::vector<std::uint8_t> EncodeIconFile(const std::vector<Raster>& paletted, const std::vector<Raster>& full) {
    std::vector<std::pair<const Raster*, std::vector<std::uint8_t>>> images;
    for (const Raster& picture : paletted) images.emplace_back(&picture, Dib8(picture));
    for (const Raster& picture : full) images.emplace_back(&picture, Dib32(picture));

    ByteWriter out;
    out.U16(0);  // reserved
    out.U16(1);  // icon (2 would be a cursor)
    out.U16(static_cast<std::uint32_t>(images.size()));
    // Pictures start right after the directory: with nine images at 6 + 16 × 9 = 150.
    auto offset = static_cast<std::uint32_t>(kDirectoryHeaderSize + kDirectoryEntrySize * images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const auto& [raster, dib] = images[i];
        // A side has one byte in the directory, where 0 would mean 256.
        if (raster->Width() > 255 || raster->Height() > 255)
            throw rtl::Exception("icon pictures are at most 255 pixels wide and high");
        out.U8(static_cast<std::uint32_t>(raster->Width()));
        out.U8(static_cast<std::uint32_t>(raster->Height()));
        out.U8(0);   // colour count: 0 for 256 colours and more
        out.U8(0);   // reserved
        out.U16(1);  // planes
        // Relies on the paletted images having been put in the list first.
        out.U16(i < paletted.size() ? 8 : 32);
        out.U32(static_cast<std::uint32_t>(dib.size()));
        out.U32(offset);
        offset += static_cast<std::uint32_t>(dib.size());
    }
    // Same order as the directory entries, or the offsets counted above would point at the wrong
    // pictures.
    for (const auto& image : images) out.Append(image.second);
    return out.Bytes();
}

}  // namespace resgen
