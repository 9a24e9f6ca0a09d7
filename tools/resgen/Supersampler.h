#pragma once
// Antialiased drawing: each pixel is the average of a regular grid of samples
// of the figure; the share of samples inside the figure becomes its alpha.
#include <functional>
#include <optional>

#include "Geometry.h"
#include "Raster.h"

namespace resgen {

// The figure's colour at a point (pixel units, y downwards), or nothing outside it.
using Figure = std::function<std::optional<Colour>(Point)>;

// A figure of a 32 × 32 grid drawn at side × side: the same shapes sampled in
// a finer grid of pixels, not a picture stretched.
Figure AtSide(Figure figure, int side);

// Samples per pixel along each axis.
inline constexpr int kSamplesPerAxis = 16;

// Outside pixels come out as 00 00 00 00; no inside pixel is pure black, since
// the button pictures take black as their transparent colour.
Raster Render(int width, int height, const Figure& figure);

}  // namespace resgen
