#pragma once
// Fonts of the layout, made for the screen.
#include "ui/FormLayout.h"
#include "ui/Handles.h"

namespace ui {

// The font the settings describe, at `height` (negative: character height in pixels).
UniqueFont CreateLayoutFont(const FontSettings& settings, int height);

// The height of the font's text on the screen (its tmHeight), which the
// layout's scaling compares with the height where the layout was made.
int MeasureTextHeight(HFONT font);

}  // namespace ui
