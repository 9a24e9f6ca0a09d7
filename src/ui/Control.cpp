#include "ui/Control.h"

#include "ui/Form.h"

namespace ui {

TControl::TControl(TForm& owner) : owner_(owner) { owner_.AddControl(*this); }

// The derived control has destroyed its window by now.
TControl::~TControl() { owner_.RemoveControl(*this); }

}  // namespace ui
