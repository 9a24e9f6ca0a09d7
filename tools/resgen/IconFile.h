#pragma once
// Classic .ico files: a directory of images, each stored as a DIB of doubled
// height (colour rows, then the AND mask rows).
#include <cstdint>
#include <vector>

#include "Dib.h"
#include "Raster.h"

namespace resgen {

// The 256 colours of every 8-bit image: a 6×6×6 colour cube (index 0 black),
// then a ramp of 40 greys between black and white for the drive's shading.
const Palette& FixedPalette();

// Nearest non-black palette colour: black stays for transparent pixels.
std::uint8_t NearestFigureIndex(const Pixel& pixel);

// A pixel is left out of the AND mask (drawn) from half coverage on.
inline bool IsMaskedOut(const Pixel& pixel) { return pixel.a < 128; }

// One icon file: every one of `paletted` at 8 bits a pixel with the fixed
// palette, then every one of `full` at 32 bits a pixel with alpha.
std::vector<std::uint8_t> EncodeIconFile(const std::vector<Raster>& paletted, const std::vector<Raster>& full);

}  // namespace resgen
