#include "ui/Control.h"

#include "ui/Fonts.h"
#include "ui/Form.h"

namespace ui {

TControl::TControl(TForm& owner) : owner_(owner) { owner_.AddControl(*this); }

// The derived control has destroyed its window by now.
TControl::~TControl() { owner_.RemoveControl(*this); }

HFONT TControl::UseFont(bool ownFont, const FontSettings& font) {
    if (!ownFont) return owner_.Font();
    ownFont_ = CreateLayoutFont(font, owner_.Scale()(font.height));
    return ownFont_.get();
}

}  // namespace ui
