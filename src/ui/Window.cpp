#include "ui/Window.h"

#include "platform/win32/SystemError.h"
#include "ui/Application.h"

namespace ui {

HINSTANCE ProgramInstance() { return GetModuleHandleA(nullptr); }

ATOM RegisterWindowClass(const WindowClassInfo& info) {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = info.style;
    windowClass.lpfnWndProc = &Window::Procedure;
    windowClass.hInstance = ProgramInstance();
    windowClass.hIcon = info.icon;
    windowClass.hIconSm = info.smallIcon;
    windowClass.hCursor = info.cursor ? info.cursor : LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    windowClass.hbrBackground = info.background;
    windowClass.lpszClassName = info.name;
    const ATOM atom = RegisterClassExA(&windowClass);
    if (atom == 0) platform::win32::RaiseLastOSError();
    return atom;
}

void SetClassIcons(HWND window, HICON icon, HICON smallIcon) {
    SetClassLongPtrA(window, GCLP_HICON, reinterpret_cast<LONG_PTR>(icon));
    if (smallIcon) SetClassLongPtrA(window, GCLP_HICONSM, reinterpret_cast<LONG_PTR>(smallIcon));
}

void Window::Destroy() {
    if (!handle_) return;
    SetWindowLongPtrA(handle_.get(), GWLP_USERDATA, 0);
    handle_.reset();
}

void Window::Create(ATOM windowClass, DWORD exStyle, const char* text, DWORD style, int x, int y, int width, int height,
                    HWND parentOrOwner, HMENU menuOrId) {
    // The procedure takes ownership of the handle at WM_NCCREATE.
    const HWND window = CreateWindowExA(exStyle, MAKEINTATOM(windowClass), text, style, x, y, width, height,
                                        parentOrOwner, menuOrId, ProgramInstance(), this);
    if (!window) platform::win32::RaiseLastOSError();
}

LRESULT Window::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefaultHandling(message, wParam, lParam);
}

LRESULT CALLBACK Window::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* self;
    if (message == WM_NCCREATE) {
        self = static_cast<Window*>(reinterpret_cast<const CREATESTRUCTA*>(lParam)->lpCreateParams);
        self->handle_.reset(window);
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    } else {
        self = reinterpret_cast<Window*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    }
    if (!self) return DefWindowProcA(window, message, wParam, lParam);

    // When a handler fails, the system's own answer, and before the box: 0
    // would abort a window's creation at WM_NCCREATE, and a paint that failed
    // before BeginPaint would leave its region invalid, so that the box's own
    // message loop would get WM_PAINT again, fail again and open box after box.
    LRESULT result = 0;
    try {
        result = self->HandleMessage(message, wParam, lParam);
    } catch (const std::exception& failure) {
        result = DefWindowProcA(window, message, wParam, lParam);
        Application->ShowException(failure);
    } catch (...) {
        result = DefWindowProcA(window, message, wParam, lParam);
        Application->ShowUnknownException();
    }
    if (message == WM_NCDESTROY) {
        // The system is destroying the window: nothing is left to own.
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        self->handle_.release();
    }
    return result;
}

}  // namespace ui
