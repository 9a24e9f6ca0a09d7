#pragma once
// Where a window goes when it opens centred on the desktop.
#include "ui/Geometry.h"

namespace ui {

// The top-left corner that centres `window` on `desktop` (the rectangle that
// spans all monitors). Along an axis where the window is larger than the
// desktop it starts at the desktop's edge instead.
Point CentredOrigin(const Bounds& desktop, const Size& window);

}  // namespace ui
