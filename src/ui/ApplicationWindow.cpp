#include "ui/ApplicationWindow.h"

#include "ui/Application.h"
#include "ui/Form.h"

namespace ui {
namespace {

// Its icons come with its taskbar button (ShowAtRest).
ATOM ApplicationWindowClass() {
    static const ATOM atom = RegisterWindowClass({"TApplication"});
    return atom;
}

}  // namespace

ApplicationWindow::ApplicationWindow(TApplication& application, const char* title) : application_(application) {
    // A pop-up with a caption, system menu and minimise box: the taskbar
    // button offers to minimise, restore and close the application.
    Create(ApplicationWindowClass(), 0, title, WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
           GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0, nullptr, nullptr);
}

void ApplicationWindow::ShowAtRest(HICON icon, HICON smallIcon) {
    // The taskbar button shows the class's icons (as the form's title bar does).
    SetClassIcons(Handle(), icon, smallIcon);
    SetWindowPos(Handle(), nullptr, GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0,
                 SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOZORDER);
}

void ApplicationWindow::CloseMainForm() {
    if (TForm* form = application_.MainForm()) PostMessageA(form->Handle(), WM_CLOSE, 0, 0);
}

LRESULT ApplicationWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SYSCOMMAND:
            switch (wParam & 0xFFF0) {
                case SC_MINIMIZE: application_.Minimize(); return 0;
                case SC_RESTORE: application_.Restore(); return 0;
                case SC_CLOSE: CloseMainForm(); return 0;
                default: break;
            }
            break;
        case WM_CLOSE: CloseMainForm(); return 0;
        case WM_SIZE:
            if (wParam == SIZE_RESTORED) application_.Restored();
            break;
        case WM_SETFOCUS:
            // Activating the taskbar button activates the main form.
            if (TForm* form = application_.MainForm()) {
                const HWND target = form->Handle();
                if (IsWindowVisible(target) && IsWindowEnabled(target)) {
                    SetFocus(target);
                    return 0;
                }
            }
            break;
        default: break;
    }
    return DefaultHandling(message, wParam, lParam);
}

}  // namespace ui
