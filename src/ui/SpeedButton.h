#pragma once
// A picture button: a 32 x 32 picture at the left of its caption, drawn as a
// push button of the visual style when one is active, otherwise as a raised
// 3-D button. It never takes the focus and has no place in the tab order; its
// click comes from the mouse, from Alt + its access key, or from BM_CLICK.
// Window class: "TSpeedButton".
#include <optional>
#include <string>

#include "ui/Control.h"
#include "ui/Form.h"
#include "ui/GlyphBitmap.h"
#include "ui/PressTracker.h"
#include "ui/Tooltip.h"
#include "ui/Window.h"

namespace ui {

class TSpeedButton final : public Window, public TControl {
public:
    // Made from its object in the form's layout; its OnClick is the handler
    // the layout names.
    TSpeedButton(TForm& owner, const LayoutObject& layout);
    ~TSpeedButton() override;

    void Click();

    TNotifyEvent OnClick;

    HWND ControlHandle() const override { return Handle(); }
    bool HandleAccessKey(char typed) override;
    void FormShown() override;
    void Rescale() override;

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void LoadGlyph();
    void OpenTheme();
    void Paint(HDC target);
    void PaintFace(HDC dc, const RECT& client);
    bool PointerOver(LPARAM position) const;
    void TrackPointer(bool over);

    SpeedButtonSettings settings_;
    HFONT font_ = nullptr;
    std::optional<GlyphBitmap> glyph_;
    UniqueTheme theme_;
    std::optional<Tooltip> tooltip_;
    PressTracker press_;
    bool hot_ = false;
};

}  // namespace ui
