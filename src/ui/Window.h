#pragma once
// A window of one of the layer's own classes. Its class's procedure is
// Window::Procedure: it ties the window to its object at WM_NCCREATE, forwards
// every message to HandleMessage and unties them at WM_NCDESTROY. No C++
// exception leaves the procedure: when one escapes a handler, the message gets
// DefWindowProcA's answer, then the failure goes to the application's error
// report (Window.cpp says why in that order).
#include <windows.h>

#include "ui/Handles.h"

namespace ui {

struct WindowClassInfo {
    const char* name;
    UINT style = 0;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    HICON icon = nullptr;
    HICON smallIcon = nullptr;
};

// Registers the class with Window::Procedure. Throws rtl::EOSError when the
// system refuses. Call it once per class (from a function-local static).
ATOM RegisterWindowClass(const WindowClassInfo& info);

// Gives the class of `window`, and so every window of that class, its icons;
// a null small icon leaves the class's own.
void SetClassIcons(HWND window, HICON icon, HICON smallIcon);

class Window {
public:
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    virtual ~Window() { Destroy(); }

    HWND Handle() const { return handle_.get(); }

protected:
    Window() = default;

    // Creates the window; throws rtl::EOSError when it cannot be created.
    void Create(ATOM windowClass, DWORD exStyle, const char* text, DWORD style, int x, int y, int width, int height,
                HWND parentOrOwner, HMENU menuOrId);

    // Unties the window first, so that the messages of its destruction reach
    // the default procedure and not a half-destroyed object. Each concrete
    // window calls it at the start of its destructor.
    void Destroy();

    virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT DefaultHandling(UINT message, WPARAM wParam, LPARAM lParam) {
        return DefWindowProcA(Handle(), message, wParam, lParam);
    }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    friend ATOM RegisterWindowClass(const WindowClassInfo& info);

    UniqueWindow handle_;
};

// The module whose resources and classes the layer uses: the program itself.
HINSTANCE ProgramInstance();

}  // namespace ui
