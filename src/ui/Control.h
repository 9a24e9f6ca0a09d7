#pragma once
// The base of the layer's objects, and of the controls a form holds.
#include <windows.h>

#include <optional>

#include "ui/Handles.h"

namespace ui {

class TForm;
struct FontSettings;

// What an event handler is told of the object that raised the event.
class TObject {
public:
    virtual ~TObject() = default;
};

// A control on a form. It tells its form while it lives, so that the form can
// pass it focus, access keys and colour requests.
class TControl : public TObject {
public:
    explicit TControl(TForm& owner);
    ~TControl() override;
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    TForm& Owner() const { return owner_; }
    virtual HWND ControlHandle() const = 0;

    // Whether the control can hold the keyboard focus, and its place in the tab order.
    virtual bool TakesFocus() const { return false; }
    virtual int TabOrder() const { return 0; }
    // Alt+`typed` was pressed: fire the control's action if it is its access key.
    virtual bool HandleAccessKey(char /*typed*/) { return false; }
    // WM_CTLCOLOR* for the control: the brush to paint its background with.
    virtual std::optional<HBRUSH> Colours(HDC /*dc*/) const { return std::nullopt; }
    // The form is on screen for the first time: what the user can only reach
    // from there (a tooltip) is made now, not before the window shows.
    virtual void FormShown() {}
    // The form's DPI has changed, and with it its font and scale: the control
    // takes its new place, size, font and pictures, keeping its state.
    virtual void Rescale() {}

protected:
    // The font the control draws with: its own, made from `font` at the form's
    // scale, when the layout gives it one (kept as long as the control lives);
    // the form's otherwise.
    HFONT UseFont(bool ownFont, const FontSettings& font);

private:
    TForm& owner_;
    UniqueFont ownFont_;
};

}  // namespace ui
