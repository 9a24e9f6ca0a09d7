/*
 * Renders a figure by calling it at 16 × 16 points in each pixel. Colour is averaged over the
 * samples inside the figure, alpha over all 256, which gives straight rather than premultiplied
 * colour.
 */
#include "Supersampler.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace resgen {

namespace {

std::uint8_t ToByte(double sum, int count) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(sum / count, 0.0, 1.0) * 255.0));
}

Pixel Sample(int px, int py, const Figure& figure) {
    int inside = 0;
    double r = 0, g = 0, b = 0;
    for (int sy = 0; sy < kSamplesPerAxis; ++sy) {
        for (int sx = 0; sx < kSamplesPerAxis; ++sx) {
            // Samples sit in the middle of their cells, the first 1/32 pixel from the edge.
            const Point p{px + (sx + 0.5) / kSamplesPerAxis, py + (sy + 0.5) / kSamplesPerAxis};
            if (const auto colour = figure(p)) {
                ++inside;
                r += colour->r;
                g += colour->g;
                b += colour->b;
            }
        }
    }
    // Also keeps the averages below from dividing by zero.
    if (inside == 0) return {};
    // Edge pixels keep the figure's colour; only their alpha is partial.
    Pixel pixel{ToByte(r, inside), ToByte(g, inside), ToByte(b, inside),
                ToByte(inside, kSamplesPerAxis * kSamplesPerAxis)};
    if (pixel.a == 0) pixel.a = 1;  // a touched pixel is never fully transparent
    if (pixel.r == 0 && pixel.g == 0 && pixel.b == 0) pixel.r = pixel.g = pixel.b = 1;
    return pixel;
}

}  // namespace

Figure AtSide(Figure figure, int side) {
    // At side 64 a pixel spans 0.5 units, so pixel position 40 asks the figure at 20.
    const double units = 32.0 / side;
    return [figure = std::move(figure), units](Point p) { return figure({p.x * units, p.y * units}); };
}

Raster Render(int width, int height, const Figure& figure) {
    Raster raster(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) raster.At(x, y) = Sample(x, y, figure);
    return raster;
}

}  // namespace resgen
