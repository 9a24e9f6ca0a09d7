#pragma once
// A drawn picture: straight-alpha pixels, top row first.
#include <cstdint>
#include <vector>

namespace resgen {

struct Pixel {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;  // 0: outside the figure, and then r = g = b = 0
};

class Raster {
public:
    Raster(int width, int height) : width_(width), height_(height), pixels_(std::size_t(width) * height) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Row 0 is the top row.
    Pixel& At(int x, int y) { return pixels_[std::size_t(y) * width_ + x]; }
    const Pixel& At(int x, int y) const { return pixels_[std::size_t(y) * width_ + x]; }

private:
    int width_;
    int height_;
    std::vector<Pixel> pixels_;
};

}  // namespace resgen
