#include "ui/Scaling.h"

namespace ui {

int MulDivRounded(int number, int numerator, int denominator) {
    if (denominator == 0) return -1;
    long long product = static_cast<long long>(number) * numerator;
    long long divisor = denominator;
    if (divisor < 0) {
        product = -product;
        divisor = -divisor;
    }
    const long long half = divisor / 2;
    return static_cast<int>(product >= 0 ? (product + half) / divisor : (product - half) / divisor);
}

int LayoutScale::operator()(int length) const {
    return IsIdentity() ? length : MulDivRounded(length, measured_, design_);
}

Size LayoutScale::operator()(Size size) const { return {(*this)(size.width), (*this)(size.height)}; }

Bounds LayoutScale::operator()(Bounds bounds) const {
    return {(*this)(bounds.left), (*this)(bounds.top), (*this)(bounds.width), (*this)(bounds.height)};
}

}  // namespace ui
