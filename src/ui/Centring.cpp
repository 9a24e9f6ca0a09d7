#include "ui/Centring.h"

namespace ui {
namespace {

int CentredStart(int desktopStart, int desktopLength, int windowLength) {
    if (windowLength >= desktopLength) return desktopStart;
    return desktopStart + (desktopLength - windowLength) / 2;
}

}  // namespace

Point CentredOrigin(const Bounds& desktop, const Size& window) {
    return {CentredStart(desktop.left, desktop.width, window.width),
            CentredStart(desktop.top, desktop.height, window.height)};
}

}  // namespace ui
