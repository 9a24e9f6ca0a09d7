#include "Dib.h"

namespace resgen {

namespace {

std::size_t RowStride(int width, int bitCount) { return ((std::size_t(width) * bitCount + 31) / 32) * 4; }

}  // namespace

void WriteInfoHeader(ByteWriter& out, int width, int storedHeight, int bitCount, std::uint32_t imageSize) {
    out.U32(kInfoHeaderSize);
    out.I32(width);
    out.I32(storedHeight);  // positive: rows bottom-up
    out.U16(1);             // planes
    out.U16(bitCount);
    out.U32(0);  // BI_RGB
    out.U32(imageSize);
    out.I32(0);  // horizontal resolution: none given
    out.I32(0);  // vertical resolution
    out.U32(0);  // colours used: all that the bit count allows
    out.U32(0);  // important colours: all
}

std::vector<std::uint8_t> BgraRows(const Raster& raster) {
    std::vector<std::uint8_t> rows;
    rows.reserve(std::size_t(raster.Width()) * raster.Height() * 4);
    for (int y = raster.Height() - 1; y >= 0; --y) {
        for (int x = 0; x < raster.Width(); ++x) {
            const Pixel& p = raster.At(x, y);
            rows.insert(rows.end(), {p.b, p.g, p.r, p.a});
        }
    }
    return rows;
}

std::vector<std::uint8_t> IndexRows(const std::vector<std::uint8_t>& indexes, int width, int height) {
    const std::size_t stride = RowStride(width, 8);
    std::vector<std::uint8_t> rows(stride * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) rows[(height - 1 - y) * stride + x] = indexes[std::size_t(y) * width + x];
    return rows;
}

std::vector<std::uint8_t> MaskRows(const std::vector<bool>& transparent, int width, int height) {
    const std::size_t stride = RowStride(width, 1);
    std::vector<std::uint8_t> rows(stride * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (transparent[std::size_t(y) * width + x])
                rows[(height - 1 - y) * stride + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    return rows;
}

std::vector<std::uint8_t> EncodeBitmapFile(const Raster& raster) {
    const std::vector<std::uint8_t> pixels = BgraRows(raster);
    const auto offset = kFileHeaderSize + kInfoHeaderSize;
    ByteWriter out;
    out.U8('B');
    out.U8('M');
    out.U32(static_cast<std::uint32_t>(offset + pixels.size()));
    out.U16(0);
    out.U16(0);
    out.U32(offset);
    WriteInfoHeader(out, raster.Width(), raster.Height(), 32, static_cast<std::uint32_t>(pixels.size()));
    out.Append(pixels);
    return out.Bytes();
}

}  // namespace resgen
