#pragma once
// Points, colours and signed distances (negative inside) of the simple shapes
// the pictures are made of. Distances let a figure draw an outline of a given
// width inside a shape without tracing its edge.
#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace resgen {

struct Point {
    double x = 0;
    double y = 0;
};

// Straight (not premultiplied) colour, each channel 0..1.
struct Colour {
    double r = 0;
    double g = 0;
    double b = 0;
};

constexpr Colour Rgb(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }

inline Colour Mix(Colour from, Colour to, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t};
}

inline double Length(double x, double y) { return std::sqrt(x * x + y * y); }

inline double SdCircle(Point p, Point centre, double radius) { return Length(p.x - centre.x, p.y - centre.y) - radius; }

// Axis-aligned box [left, right] × [top, bottom] with rounded corners.
inline double SdRoundedBox(Point p, double left, double top, double right, double bottom, double radius) {
    const double cx = (left + right) / 2;
    const double cy = (top + bottom) / 2;
    const double qx = std::abs(p.x - cx) - ((right - left) / 2 - radius);
    const double qy = std::abs(p.y - cy) - ((bottom - top) / 2 - radius);
    return Length(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - radius;
}

// Segment from a to b drawn with round ends.
inline double SdCapsule(Point p, Point a, Point b, double halfWidth) {
    const double abx = b.x - a.x;
    const double aby = b.y - a.y;
    const double t = std::clamp(((p.x - a.x) * abx + (p.y - a.y) * aby) / (abx * abx + aby * aby), 0.0, 1.0);
    return Length(p.x - a.x - abx * t, p.y - a.y - aby * t) - halfWidth;
}

// Convex polygon with its corners given clockwise on screen (y downwards).
// Exact inside, a lower bound outside: enough to test membership and inner outlines.
inline double SdConvexPolygon(Point p, std::initializer_list<Point> corners) {
    double d = -1e9;
    const Point* previous = corners.end() - 1;
    for (const Point& corner : corners) {
        const double ex = corner.x - previous->x;
        const double ey = corner.y - previous->y;
        // Outward normal of a clockwise (on screen) edge is (ey, -ex) / |e|.
        const double side = ((p.x - previous->x) * ey - (p.y - previous->y) * ex) / Length(ex, ey);
        d = std::max(d, side);
        previous = &corner;
    }
    return d;
}

}  // namespace resgen
