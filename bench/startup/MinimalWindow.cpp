// minimal.exe: the least a Win32 program must do to show what tests.exe shows
// at start-up, the yardstick of the start-up benchmark. Common controls 6
// (from the same manifest), the client library gds32.dll beside the exe loaded
// and its entry points looked up, a window of the same client size with a
// memo and two buttons in the same font, centred on the desktop and shown.
// Nothing else: no layout read, no pictures, no tooltips, no application
// window. Exit code 1 when the client library cannot be loaded.
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "common/Ansi.h"

namespace {

constexpr auto kCaption = rtl::ToAnsi(u8"Démarrage minimal");
constexpr auto kStartCaption = rtl::ToAnsi(u8"Démarrer les &tests");
constexpr int kClientWidth = 723, kClientHeight = 410;

// The client library, loaded from the program's own folder as tests.exe does,
// with the entry points tests.exe resolves.
class ClientLibrary {
public:
    ClientLibrary() {
        char path[MAX_PATH];
        const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
        if (length == 0 || length == MAX_PATH) return;
        std::string file(path, length);
        // Started from a share, Wine gives "UNC\server\..." and Windows may give "\\?\UNC\server\...".
        if (file.rfind("\\\\?\\UNC\\", 0) == 0) file.replace(0, 8, "\\\\");
        if (file.rfind("UNC\\", 0) == 0) file.replace(0, 4, "\\\\");
        file.resize(file.find_last_of('\\') + 1);
        file += "gds32.dll";
        module_ = LoadLibraryExA(file.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
        if (!module_) return;
        for (const char* name : {"isc_attach_database", "isc_database_info", "isc_vax_integer", "isc_start_multiple",
                                 "isc_commit_transaction", "isc_rollback_transaction", "isc_detach_database",
                                 "isc_sqlcode", "isc_interprete"})
            if (!GetProcAddress(module_, name)) complete_ = false;
        GetProcAddress(module_, "fb_interpret");  // optional: older clients lack it
    }
    ~ClientLibrary() {
        if (module_) FreeLibrary(module_);
    }
    ClientLibrary(const ClientLibrary&) = delete;
    ClientLibrary& operator=(const ClientLibrary&) = delete;

    bool Loaded() const { return module_ && complete_; }

private:
    HMODULE module_ = nullptr;
    bool complete_ = true;
};

class Font {
public:
    Font(int height, int weight)
        : font_(CreateFontA(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                            CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "Arial")) {}
    ~Font() {
        if (font_) DeleteObject(font_);
    }
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    HFONT Get() const { return font_; }

private:
    HFONT font_;
};

class MinimalWindow {
public:
    MinimalWindow() {
        WNDCLASSEXA windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = &MinimalWindow::Procedure;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = "MinimalWindow";
        if (!RegisterClassExA(&windowClass)) return;

        const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX;
        RECT frame{0, 0, kClientWidth, kClientHeight};
        AdjustWindowRectEx(&frame, style, FALSE, 0);
        const int width = frame.right - frame.left, height = frame.bottom - frame.top;
        const int left = GetSystemMetrics(SM_XVIRTUALSCREEN) + (GetSystemMetrics(SM_CXVIRTUALSCREEN) - width) / 2;
        const int top = GetSystemMetrics(SM_YVIRTUALSCREEN) + (GetSystemMetrics(SM_CYVIRTUALSCREEN) - height) / 2;
        window_ = CreateWindowExA(0, windowClass.lpszClassName, kCaption.c_str(), style, left, top, width, height,
                                  nullptr, nullptr, windowClass.hInstance, this);
    }
    ~MinimalWindow() {
        if (window_) DestroyWindow(window_);
    }
    MinimalWindow(const MinimalWindow&) = delete;
    MinimalWindow& operator=(const MinimalWindow&) = delete;

    bool Created() const { return window_ != nullptr; }
    void Show() const {
        ShowWindow(window_, SW_SHOWNORMAL);
        UpdateWindow(window_);
    }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_NCCREATE) {
            auto* self = static_cast<MinimalWindow*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
            SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
            self->window_ = window;
        }
        auto* self = reinterpret_cast<MinimalWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        if (!self) return DefWindowProcA(window, message, wParam, lParam);
        if (message == WM_NCDESTROY) {
            SetWindowLongPtrA(window, GWLP_USERDATA, 0);
            self->window_ = nullptr;
        }
        return self->Handle(window, message, wParam, lParam);
    }

    LRESULT Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
            case WM_CREATE: CreateControls(window); return 0;
            case WM_DESTROY: PostQuitMessage(0); return 0;
            default: return DefWindowProcA(window, message, wParam, lParam);
        }
    }

    void CreateControls(HWND window) {
        const HINSTANCE instance = GetModuleHandleA(nullptr);
        auto control = [&](DWORD exStyle, const char* windowClass, const char* text, DWORD style, int left, int top,
                           int width, int height, HFONT font) {
            const HWND child = CreateWindowExA(exStyle, windowClass, text, WS_CHILD | WS_VISIBLE | style, left, top,
                                               width, height, window, nullptr, instance, nullptr);
            SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        };
        control(0, "BUTTON", kStartCaption.c_str(), BS_PUSHBUTTON, 8, 353, 161, 49, boldFont_.Get());
        control(0, "BUTTON", "&Quitter", BS_PUSHBUTTON, 554, 353, 161, 49, font_.Get());
        control(WS_EX_CLIENTEDGE, "EDIT", "", ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL | WS_TABSTOP, 8,
                8, 707, 339, font_.Get());
    }

    HWND window_ = nullptr;
    Font font_{-13, FW_NORMAL};
    Font boldFont_{-13, FW_BOLD};
};

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    const ClientLibrary client;
    if (!client.Loaded()) return 1;

    MinimalWindow window;
    if (!window.Created()) return 1;
    window.Show();
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}
