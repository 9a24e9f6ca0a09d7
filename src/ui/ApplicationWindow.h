#pragma once
// The application's own window: never seen itself (zero size), it owns the
// taskbar button, which shows the application's title, and the forms.
#include "ui/Window.h"

namespace ui {

class TApplication;

class ApplicationWindow final : public Window {
public:
    ApplicationWindow(TApplication& application, const char* title, HICON icon, HICON smallIcon);
    ~ApplicationWindow() override { Destroy(); }

    // Visible at zero size in the middle of the screen: the taskbar button appears.
    void ShowAtRest();

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void CloseMainForm();

    TApplication& application_;
};

}  // namespace ui
