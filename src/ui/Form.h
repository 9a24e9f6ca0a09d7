#pragma once
// A form: a top-level window made from its layout resource, owned by the
// application window. The derived form creates its components from the layout
// that Load returns and publishes the handlers the layout names.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/Control.h"
#include "ui/FormLayout.h"
#include "ui/Handles.h"
#include "ui/Layout.h"
#include "ui/Scaling.h"
#include "ui/Window.h"

namespace ui {

using TNotifyEvent = std::function<void(TObject* sender)>;

class TForm : public Window, public TObject {
public:
    ~TForm() override;

    // Shows the window with a ShowWindow command; the first time, it first
    // takes the place its layout asks for (centred on the desktop) unless it
    // was made there, and once it is on screen finishes what the user
    // reaches only from there.
    void Show(int showCommand);

    // Alt+`typed`: the control whose access key it is fires; false when none.
    bool DispatchAccessKey(char typed);

    const FormSettings& Settings() const { return settings_; }
    const LayoutScale& Scale() const { return scale_; }
    HFONT Font() const { return font_.get(); }
    // The pixels per inch the form is laid out for: its monitor's.
    int Dpi() const { return dpi_; }

    // The published handler of that name; throws ELayoutError for another name.
    TNotifyEvent EventNamed(std::string_view name) const;

    // For the controls: they join the form while they live.
    void AddControl(TControl& control);
    void RemoveControl(TControl& control) noexcept;
    int NextControlId() { return nextControlId_++; }

protected:
    TForm() = default;

    // Makes a handler known to the layout under its name.
    void Publish(std::string name, TNotifyEvent handler);

    // Reads the layout resource, scales it to the screen and creates the window,
    // still hidden. Returns the layout for the components.
    LayoutObject Load(const char* resourceName);

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // The window font at `dpi`: the layout's character height, given for its
    // PixelsPerInch, at that DPI.
    UniqueFont FontFor(int dpi) const;
    // The window font and the layout's scale at `dpi`: the font's text height,
    // measured, scales the rest.
    void ScaleTo(int dpi);
    // The window moved to a monitor of another DPI (or the DPI changed): it
    // takes `frame`, and fonts, pictures and places follow.
    void ChangeDpi(int dpi, const RECT& frame);
    // What the client area becomes at `dpi`: the layout's size again while it
    // has it, otherwise the user's size in proportion.
    Size ClientSizeFor(int dpi) const;
    bool FitClientSize(Size client);
    // Where the layout puts a window of that size (centred on the desktop).
    Point PlaceFor(Size size) const;
    void TakePlace();
    void FinishFirstShow();
    HWND FocusTarget() const;
    TControl* ControlOf(HWND window) const;
    bool IsMainForm() const;

    FormSettings settings_;
    LayoutScale scale_{kDesignTextHeight};
    int dpi_ = 96;
    UniqueFont font_;
    std::vector<TControl*> controls_;
    std::vector<std::pair<std::string, TNotifyEvent>> events_;
    HWND lastFocus_ = nullptr;
    bool placed_ = false;  // at the place its layout asks for
    bool shown_ = false;
    int nextControlId_ = 1;
};

}  // namespace ui
