// The wheel is a flat toothed ring seen from above the front: its face is
// flattened into an ellipse and its thickness shows below it as the same face
// shifted down, so the front rim and the far wall of the hole appear.
#include <cmath>
#include <numbers>

#include "Figures.h"

namespace resgen {

namespace {

constexpr Point kCentre{16.0, 13.6};
constexpr double kFlattening = 0.70;  // vertical scale of the face
constexpr double kThickness = 4.0;
constexpr int kTeeth = 8;
constexpr double kTipRadius = 15.2;
constexpr double kRootRadius = 10.8;
constexpr double kHoleRadius = 4.6;
// Tooth shape as fractions of one tooth period: flat top, then slanted flanks.
constexpr double kTipHalfWidth = 0.15;
constexpr double kBaseHalfWidth = 0.29;

struct FacePoint {
    double radius;
    double angle;  // 0 to the right, π/2 towards the viewer
};

FacePoint OnFace(Point p) {
    const double u = p.x - kCentre.x;
    const double v = (p.y - kCentre.y) / kFlattening;
    return {Length(u, v), std::atan2(v, u)};
}

double OuterRadius(double angle) {
    const double period = angle * kTeeth / (2 * std::numbers::pi);  // a tooth points right
    const double fromToothMiddle = std::abs(period - std::round(period));
    if (fromToothMiddle <= kTipHalfWidth) return kTipRadius;
    if (fromToothMiddle >= kBaseHalfWidth) return kRootRadius;
    const double t = (fromToothMiddle - kTipHalfWidth) / (kBaseHalfWidth - kTipHalfWidth);
    return kTipRadius + (kRootRadius - kTipRadius) * t;
}

bool OnMaterial(FacePoint f) { return f.radius >= kHoleRadius && f.radius <= OuterRadius(f.angle); }

bool OnFaceMaterial(Point p) { return OnMaterial(OnFace(p)); }

// Light comes from the upper left; the face's edge is bevelled, catching it.
Colour FaceColour(Point p) {
    constexpr double kBevel = 0.7;
    const bool edge = !OnFaceMaterial({p.x - kBevel, p.y}) || !OnFaceMaterial({p.x + kBevel, p.y}) ||
                      !OnFaceMaterial({p.x, p.y - kBevel}) || !OnFaceMaterial({p.x, p.y + kBevel});
    const double t = ((p.x - 2) + (p.y - 2) * 1.3) / 50.0;
    if (edge) return Mix(Rgb(205, 232, 255), Rgb(90, 150, 235), t);
    return Mix(Rgb(140, 195, 255), Rgb(30, 85, 195), t);
}

Colour RimColour(FacePoint f, bool holeWall) {
    // Walls facing left catch the light, those facing right are in shade.
    const double towardsRight = (1 + std::cos(f.angle)) / 2;
    if (holeWall) return Mix(Rgb(30, 75, 165), Rgb(6, 25, 75), 1 - towardsRight);
    return Mix(Rgb(30, 75, 170), Rgb(5, 20, 65), towardsRight);
}

std::optional<Colour> Draw(Point p) {
    // The visible surface is the highest layer of the wheel covering the point.
    constexpr int kLayers = 48;
    for (int layer = 0; layer <= kLayers; ++layer) {
        const double depth = kThickness * layer / kLayers;
        const FacePoint f = OnFace({p.x, p.y - depth});
        if (!OnMaterial(f)) continue;
        if (layer == 0) return FaceColour(p);
        return RimColour(f, f.radius < (kHoleRadius + kRootRadius) / 2);
    }
    return std::nullopt;
}

}  // namespace

Figure CogWheel() { return Draw; }

}  // namespace resgen
