// A red key with the on/off sign: a ring open at the top, where a short bar
// comes down to its centre.
#include <cmath>
#include <numbers>

#include "Figures.h"

namespace resgen {

namespace {

constexpr double kKeyLeft = 1.0, kKeyTop = 1.0, kKeyRight = 31.0, kKeyBottom = 31.0;
constexpr double kKeyCornerRadius = 6.0;
constexpr double kKeyBorder = 1.2;

constexpr Point kRingCentre{16.0, 17.0};
constexpr double kRingRadius = 8.2;
constexpr double kStroke = 1.6;  // half the width of the ring and of the bar
// Half the opening of the ring, from the top, in radians.
constexpr double kOpening = 40.0 * std::numbers::pi / 180.0;
constexpr Point kBarTop{16.0, 6.2};

double SdSign(Point p) {
    const double dx = p.x - kRingCentre.x;
    const double dy = p.y - kRingCentre.y;
    const double fromTop = std::abs(std::atan2(dx, -dy));
    double ring;
    if (fromTop >= kOpening) {
        ring = std::abs(Length(dx, dy) - kRingRadius) - kStroke;
    } else {
        // In the opening: the distance to the nearer rounded end of the ring.
        const double endX = kRingRadius * std::sin(kOpening) * (dx < 0 ? -1 : 1);
        const double endY = -kRingRadius * std::cos(kOpening);
        ring = Length(dx - endX, dy - endY) - kStroke;
    }
    const double bar = SdCapsule(p, kBarTop, kRingCentre, kStroke);
    return std::min(ring, bar);
}

Colour KeyColour(Point p) {
    const double t = (p.y - kKeyTop) / (kKeyBottom - kKeyTop);
    return Mix(Rgb(245, 95, 85), Rgb(160, 15, 15), t);
}

std::optional<Colour> Draw(Point p) {
    const double key = SdRoundedBox(p, kKeyLeft, kKeyTop, kKeyRight, kKeyBottom, kKeyCornerRadius);
    if (key > 0) return std::nullopt;
    if (key > -kKeyBorder) return Rgb(120, 10, 10);
    if (SdSign(p) <= 0) return Rgb(255, 255, 255);
    return KeyColour(p);
}

}  // namespace

Figure PowerSymbol() { return Draw; }

}  // namespace resgen
