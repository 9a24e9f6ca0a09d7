#include "ui/ButtonContent.h"

namespace ui {

ButtonContent ArrangeButtonContent(Size button, Size glyph, Size caption, int spacing) {
    const int gap = glyph.width > 0 && caption.width > 0 ? spacing : 0;
    const int left = (button.width - (glyph.width + gap + caption.width)) / 2;
    return {
        {left, (button.height - glyph.height) / 2, glyph.width, glyph.height},
        {left + glyph.width + gap, (button.height - caption.height) / 2, caption.width, caption.height},
    };
}

}  // namespace ui
