#pragma once
// The layout is stated for a window font whose text measures 16 pixels. On a
// screen where it measures otherwise, every length of the layout is scaled by
// measured / 16, rounded as Windows' MulDiv rounds.
#include "ui/Geometry.h"

namespace ui {

inline constexpr int kDesignTextHeight = 16;

// number * numerator / denominator, rounded to the nearest integer, halves
// away from zero (MulDiv's rule); -1 for a zero denominator, as MulDiv answers.
int MulDivRounded(int number, int numerator, int denominator);

class LayoutScale {
public:
    explicit LayoutScale(int measuredTextHeight, int designTextHeight = kDesignTextHeight)
        : measured_(measuredTextHeight), design_(designTextHeight) {}

    bool IsIdentity() const { return measured_ == design_; }
    int operator()(int length) const;
    Size operator()(Size size) const;
    Bounds operator()(Bounds bounds) const;

private:
    int measured_;
    int design_;
};

}  // namespace ui
