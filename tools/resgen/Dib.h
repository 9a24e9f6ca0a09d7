#pragma once
// Device-independent bitmaps as Windows stores them: a BITMAPINFOHEADER, an
// optional palette, then rows bottom-up, each padded to four bytes.
#include <array>
#include <cstdint>
#include <vector>

#include "ByteWriter.h"
#include "Raster.h"

namespace resgen {

inline constexpr std::uint32_t kInfoHeaderSize = 40;
inline constexpr std::uint32_t kFileHeaderSize = 14;

struct PaletteEntry {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
};
using Palette = std::array<PaletteEntry, 256>;

// BITMAPINFOHEADER, uncompressed (BI_RGB), no resolution, every palette colour used.
void WriteInfoHeader(ByteWriter& out, int width, int storedHeight, int bitCount, std::uint32_t imageSize);

// 32 bits a pixel, bytes blue, green, red, alpha; no header.
std::vector<std::uint8_t> BgraRows(const Raster& raster);

// 8 bits a pixel, palette indexes; no header.
std::vector<std::uint8_t> IndexRows(const std::vector<std::uint8_t>& indexes, int width, int height);

// 1 bit a pixel, set where the pixel is transparent; no header.
std::vector<std::uint8_t> MaskRows(const std::vector<bool>& transparent, int width, int height);

// A complete .bmp file of the raster at 32 bits a pixel.
std::vector<std::uint8_t> EncodeBitmapFile(const Raster& raster);

}  // namespace resgen
