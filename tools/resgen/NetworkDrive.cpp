// A hard-disk box seen from above the front, with its light, on a stem down to
// a yellow junction on a horizontal network cable. Drawn on a 48-unit grid and
// scaled; thin parts keep at least about a pixel at the small sizes.
#include <algorithm>

#include "Figures.h"

namespace resgen {

namespace {

constexpr double kGrid = 48.0;

class Drawing {
public:
    explicit Drawing(int size)
        : scale_(kGrid / size),
          outline_(std::max(1.3, 0.85 * scale_)),
          slotHalf_(std::max(0.9, 0.5 * scale_)),
          ledRadius_(std::max(2.4, 1.1 * scale_)),
          cableHalf_(std::max(2.0, 0.8 * scale_)),
          stemHalf_(std::max(2.0, 0.8 * scale_)) {}

    std::optional<Colour> operator()(Point pixel) const {
        const Point p{pixel.x * scale_, pixel.y * scale_};
        if (auto c = Drive(p)) return c;
        if (auto c = Junction(p)) return c;
        if (auto c = Stem(p)) return c;
        return Cable(p);
    }

private:
    static constexpr double kLeft = 5.0, kRight = 43.0;
    static constexpr double kBackLeft = 9.5, kBackRight = 38.5, kBack = 9.0;
    static constexpr double kEdge = 18.0;  // where the top meets the front
    static constexpr double kBottom = 31.0;
    static constexpr double kCable = 41.0;
    static constexpr double kMiddle = 24.0;

    std::optional<Colour> Drive(Point p) const {
        // Top and front together make one convex outline; the box's lower corners are rounded.
        const double box = std::max(SdConvexPolygon(p, {{kBackLeft, kBack},
                                                        {kBackRight, kBack},
                                                        {kRight, kEdge},
                                                        {kRight, kBottom},
                                                        {kLeft, kBottom},
                                                        {kLeft, kEdge}}),
                                    SdRoundedBox(p, kLeft, kBack, kRight, kBottom, 2.5));
        if (box > 0) return std::nullopt;
        if (box > -outline_) return Rgb(70, 70, 76);
        if (p.y < kEdge) {
            // A bright line along the front edge of the top.
            if (p.y > kEdge - outline_ * 0.8) return Rgb(250, 250, 250);
            return Mix(Rgb(218, 220, 226), Rgb(240, 241, 244), (p.y - kBack) / (kEdge - kBack));
        }
        const Point led{36.0, 25.0};
        const double light = SdCircle(p, led, ledRadius_);
        if (light <= 0) {
            if (light > -0.35 * ledRadius_) return Rgb(20, 110, 30);
            if (SdCircle(p, {led.x - 0.35 * ledRadius_, led.y - 0.35 * ledRadius_}, 0.3 * ledRadius_) <= 0)
                return Rgb(200, 255, 200);
            return Rgb(60, 220, 70);
        }
        if (SdCapsule(p, {10.0, 25.0}, {27.0, 25.0}, slotHalf_) <= 0) return Rgb(90, 90, 96);
        return Mix(Rgb(168, 170, 178), Rgb(122, 124, 132), (p.y - kEdge) / (kBottom - kEdge));
    }

    std::optional<Colour> Stem(Point p) const {
        const double d = SdRoundedBox(p, kMiddle - stemHalf_, kBottom - 1, kMiddle + stemHalf_, kCable, 0.5);
        if (d > 0) return std::nullopt;
        // Shaded as a round post lit from the left.
        return Mix(Rgb(150, 150, 156), Rgb(70, 70, 76), (p.x - (kMiddle - stemHalf_)) / (2 * stemHalf_));
    }

    std::optional<Colour> Junction(Point p) const {
        const double d = SdRoundedBox(p, kMiddle - 6.0, kCable - 4.8, kMiddle + 6.0, kCable + 4.8, 1.8);
        if (d > 0) return std::nullopt;
        if (d > -outline_) return Rgb(140, 100, 0);
        return Mix(Rgb(255, 236, 110), Rgb(235, 180, 20), (p.y - (kCable - 4.8)) / 9.6);
    }

    std::optional<Colour> Cable(Point p) const {
        const double d = SdCapsule(p, {1.0 + cableHalf_, kCable}, {kGrid - 1.0 - cableHalf_, kCable}, cableHalf_);
        if (d > 0) return std::nullopt;
        // A round cable: lighter along its upper side.
        return Mix(Rgb(130, 132, 140), Rgb(52, 54, 60), (p.y - (kCable - cableHalf_)) / (2 * cableHalf_));
    }

    double scale_;  // grid units per pixel
    double outline_;
    double slotHalf_;
    double ledRadius_;
    double cableHalf_;
    double stemHalf_;
};

}  // namespace

Figure NetworkDrive(int size) { return Drawing(size); }

}  // namespace resgen
