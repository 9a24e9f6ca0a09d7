#pragma once
// The application's own window: never seen itself (zero size), it owns the
// taskbar button, which shows the application's title, and the forms.
#include "ui/Window.h"

namespace ui {

class TApplication;

class ApplicationWindow final : public Window {
public:
    ApplicationWindow(TApplication& application, const char* title);
    ~ApplicationWindow() override { Destroy(); }

    // Visible at zero size in the middle of the screen: the taskbar button
    // appears, with these icons.
    void ShowAtRest(HICON icon, HICON smallIcon);

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void CloseMainForm();

    TApplication& application_;
};

}  // namespace ui
