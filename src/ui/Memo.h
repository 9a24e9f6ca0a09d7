#pragma once
// A multi-line edit box (the system's EDIT class): with the report's settings
// read-only, word-wrapped, with a vertical scroll bar always shown. The user
// can move the caret, select and copy, but not change the text.
#include <string>
#include <string_view>

#include "ui/Control.h"
#include "ui/Form.h"

namespace ui {

class TMemo final : public TControl {
public:
    TMemo(TForm& owner, const LayoutObject& layout);
    ~TMemo() override;

    void Clear();
    // Adds `line` and a line break at the end, leaves the caret after it and
    // scrolls it into view.
    void Append(std::string_view line);

    HWND ControlHandle() const override { return window_.get(); }
    bool TakesFocus() const override { return true; }
    int TabOrder() const override { return settings_.tabOrder; }
    std::optional<HBRUSH> Colours(HDC dc) const override;
    // Keeps the text, the selection and the line at the top of the view.
    void Rescale() override;

private:
    MemoSettings settings_;
    UniqueWindow window_;
};

}  // namespace ui
