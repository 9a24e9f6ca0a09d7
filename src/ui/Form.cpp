#include "ui/Form.h"

#include <algorithm>

#include "ui/Application.h"
#include "ui/Centring.h"
#include "ui/Dpi.h"
#include "ui/Fonts.h"
#include "ui/Resources.h"
#include "ui/UiTexts.h"

namespace ui {
namespace {

// FormLayout.h restates these for the portable rules.
static_assert(syscolour::kWindow == COLOR_WINDOW);
static_assert(syscolour::kWindowText == COLOR_WINDOWTEXT);
static_assert(syscolour::kBtnFace == COLOR_BTNFACE);
static_assert(syscolour::kBtnText == COLOR_BTNTEXT);
static_assert(syscolour::kInfoText == COLOR_INFOTEXT);
static_assert(syscolour::kInfoBk == COLOR_INFOBK);
static_assert(kDefaultCharset == DEFAULT_CHARSET);

// The title bar shows the small icon; the big one comes with the taskbar
// button (TApplication::ShowTaskbarButton).
ATOM FormClass() {
    static const ATOM atom = RegisterWindowClass({"TForm", 0, nullptr, nullptr, nullptr, Application->SmallIcon()});
    return atom;
}

DWORD FormStyle(const FormSettings& settings) {
    DWORD style = WS_CAPTION | WS_CLIPCHILDREN;
    if (settings.systemMenu) style |= WS_SYSMENU;
    if (settings.minimizeBox) style |= WS_MINIMIZEBOX;
    if (settings.maximizeBox) style |= WS_MAXIMIZEBOX;
    switch (settings.border) {
        case FormBorder::Sizeable: style |= WS_THICKFRAME; break;
        case FormBorder::Single:
        case FormBorder::Dialog: break;  // a dialog's frame is its extended style
    }
    return style;
}

DWORD FormExStyle(const FormSettings& settings) {
    return settings.border == FormBorder::Dialog ? WS_EX_DLGMODALFRAME : 0;
}

Size WindowSize(HWND window) {
    RECT frame{};
    GetWindowRect(window, &frame);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

}  // namespace

TForm::~TForm() { Destroy(); }

void TForm::Publish(std::string name, TNotifyEvent handler) {
    events_.emplace_back(std::move(name), std::move(handler));
}

TNotifyEvent TForm::EventNamed(std::string_view name) const {
    if (name.empty()) return {};
    for (const auto& [published, handler] : events_)
        if (published == name) return handler;
    throw ELayoutError(texts::kBadLayout.Text() + " : " + texts::kUnknownHandler.Text() + std::string(name));
}

LayoutObject TForm::Load(const char* resourceName) {
    LayoutObject layout = ParseLayout(ResourceData(resourceName));
    settings_ = ReadFormSettings(layout);
    ScaleTo(SystemDpi());

    const Size client = scale_(settings_.clientSize);
    const DWORD style = FormStyle(settings_);
    const DWORD exStyle = FormExStyle(settings_);
    RECT frame{0, 0, client.width, client.height};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    // Made where it will show: moving it there later would cost a round of
    // window-position messages before it is seen.
    const Size size{frame.right - frame.left, frame.bottom - frame.top};
    const Point origin = PlaceFor(size);
    Create(FormClass(), exStyle, settings_.caption.c_str(), style, origin.x, origin.y, size.width, size.height,
           Application->Handle(), nullptr);
    // Its icons are its class's: no WM_SETICON, which Windows does not need
    // and which makes Wine convert both icons again before the window shows.
    placed_ = FitClientSize(client);
    // Windows 10 makes it at the DPI of the monitor where it is: that of the
    // system or another. The controls, made after, take the form's.
    const int dpi = WindowDpi(Handle());
    if (dpi != dpi_) {
        ScaleTo(dpi);
        FitClientSize(scale_(settings_.clientSize));
    }
    return layout;
}

UniqueFont TForm::FontFor(int dpi) const {
    const int pixelsPerInch = settings_.pixelsPerInch > 0 ? settings_.pixelsPerInch : kDesignDpi;
    const int height =
        dpi == pixelsPerInch ? settings_.font.height : MulDivRounded(settings_.font.height, dpi, pixelsPerInch);
    return CreateLayoutFont(settings_.font, height);
}

void TForm::ScaleTo(int dpi) {
    dpi_ = dpi;
    font_ = FontFor(dpi);
    scale_ = LayoutScale(MeasureTextHeight(font_.get()), settings_.textHeight);
}

Size TForm::ClientSizeFor(int dpi) const {
    RECT client{};
    GetClientRect(Handle(), &client);
    const Size now{client.right, client.bottom};
    const Size laidOut = scale_(settings_.clientSize);
    const LayoutScale next(MeasureTextHeight(FontFor(dpi).get()), settings_.textHeight);
    auto follow = [&](int length, int layoutLength, int design) {
        return length == layoutLength ? next(design) : MulDivRounded(length, dpi, dpi_);
    };
    return {follow(now.width, laidOut.width, settings_.clientSize.width),
            follow(now.height, laidOut.height, settings_.clientSize.height)};
}

void TForm::ChangeDpi(int dpi, const RECT& frame) {
    const HWND focus = GetFocus();
    const Size client = ClientSizeFor(dpi);
    UniqueFont previous = std::move(font_);  // the controls hold it until they take the new one
    ScaleTo(dpi);
    SetWindowPos(Handle(), nullptr, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    // The suggested frame is the old one scaled, or the size given for the
    // message before (WM_GETDPISCALEDSIZE): the client area is the layout's
    // exactly, whatever the frame's rounding.
    FitClientSize(client);
    for (TControl* control : controls_) control->Rescale();
    if (IsMainForm()) Application->UseIconsFor(dpi);
    if (focus && GetFocus() != focus && ControlOf(focus)) SetFocus(focus);
    InvalidateRect(Handle(), nullptr, TRUE);
}

// The frame's thickness can differ from what AdjustWindowRectEx expects (a
// caption of another height under some visual styles): correct it once made.
// False when the size had to change.
bool TForm::FitClientSize(Size client) {
    RECT actual{};
    GetClientRect(Handle(), &actual);
    const int dx = client.width - (actual.right - actual.left);
    const int dy = client.height - (actual.bottom - actual.top);
    if (dx == 0 && dy == 0) return true;
    const Size size = WindowSize(Handle());
    SetWindowPos(Handle(), nullptr, 0, 0, size.width + dx, size.height + dy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return false;
}

void TForm::TakePlace() {
    const Point origin = PlaceFor(WindowSize(Handle()));
    SetWindowPos(Handle(), nullptr, origin.x, origin.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

Point TForm::PlaceFor(Size size) const {
    Point origin = settings_.designedPlace;
    switch (settings_.position) {
        case FormPosition::DesktopCentre:
            origin = CentredOrigin({GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                                    GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)},
                                   size);
            break;
        case FormPosition::ScreenCentre:
            origin = CentredOrigin({0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}, size);
            break;
        case FormPosition::Designed: break;
    }
    return origin;
}

void TForm::Show(int showCommand) {
    if (!placed_) {
        TakePlace();
        placed_ = true;
    }
    ShowWindow(Handle(), showCommand);
    UpdateWindow(Handle());
    if (!shown_) {
        shown_ = true;
        FinishFirstShow();
    }
}

// Before the message loop reads the user's first input, after the window is
// on screen: the system menu and the tooltips are reached only through input.
void TForm::FinishFirstShow() {
    // No maximise box: the system menu offers no maximise either.
    if (!settings_.maximizeBox) DeleteMenu(GetSystemMenu(Handle(), FALSE), SC_MAXIMIZE, MF_BYCOMMAND);
    for (TControl* control : controls_) control->FormShown();
}

void TForm::AddControl(TControl& control) { controls_.push_back(&control); }

// A stale lastFocus_ is harmless: FocusTarget only takes it while a control has it.
void TForm::RemoveControl(TControl& control) noexcept {
    controls_.erase(std::remove(controls_.begin(), controls_.end(), &control), controls_.end());
}

TControl* TForm::ControlOf(HWND window) const {
    for (TControl* control : controls_)
        if (control->ControlHandle() == window) return control;
    return nullptr;
}

bool TForm::DispatchAccessKey(char typed) {
    if (!IsWindowVisible(Handle()) || !IsWindowEnabled(Handle())) return false;
    for (TControl* control : controls_)
        if (control->HandleAccessKey(typed)) return true;
    return false;
}

// The control that had the focus when the form was last left, or else the
// first in tab order that can hold it.
HWND TForm::FocusTarget() const {
    if (lastFocus_ && ControlOf(lastFocus_)) return lastFocus_;
    const TControl* first = nullptr;
    for (const TControl* control : controls_)
        if (control->TakesFocus() && (!first || control->TabOrder() < first->TabOrder())) first = control;
    return first ? first->ControlHandle() : nullptr;
}

bool TForm::IsMainForm() const { return Application->MainForm() == this; }

LRESULT TForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND: {
            RECT client{};
            GetClientRect(Handle(), &client);
            FillRect(reinterpret_cast<HDC>(wParam), &client, GetSysColorBrush(settings_.colour));
            return 1;
        }
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLOREDIT:
            if (const TControl* control = ControlOf(reinterpret_cast<HWND>(lParam)))
                if (const auto brush = control->Colours(reinterpret_cast<HDC>(wParam)))
                    return reinterpret_cast<LRESULT>(*brush);
            break;
        case WM_ACTIVATE:
            if (LOWORD(wParam) == WA_INACTIVE) {
                const HWND focus = GetFocus();
                if (focus && ControlOf(focus)) lastFocus_ = focus;
            }
            break;  // the default handling gives the form the focus: WM_SETFOCUS below
        case WM_SETFOCUS:
            if (const HWND target = FocusTarget()) {
                SetFocus(target);
                return 0;
            }
            break;
        case kGetDpiScaledSizeMessage: {
            // The frame around the client area that the layout gives at the new DPI.
            const Size client = ClientSizeFor(HIWORD(wParam));
            RECT frame{0, 0, client.width, client.height};
            AdjustFrameForDpi(frame, FormStyle(settings_), FormExStyle(settings_), HIWORD(wParam));
            auto* size = reinterpret_cast<SIZE*>(lParam);
            size->cx = frame.right - frame.left;
            size->cy = frame.bottom - frame.top;
            return TRUE;
        }
        case kDpiChangedMessage: ChangeDpi(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam)); return 0;
        case WM_SYSCHAR:
            if (DispatchAccessKey(static_cast<char>(wParam))) return 0;
            break;
        case WM_SYSCOMMAND:
            switch (wParam & 0xFFF0) {
                case SC_MINIMIZE:
                    // The main form goes with the whole application to its taskbar button.
                    if (IsMainForm()) {
                        Application->Minimize();
                        return 0;
                    }
                    break;
                case SC_MAXIMIZE:
                    if (!settings_.maximizeBox) return 0;
                    break;
                default: break;
            }
            break;
        case WM_CLOSE:
            if (IsMainForm())
                Application->Terminate();
            else
                ShowWindow(Handle(), SW_HIDE);
            return 0;
        default: break;
    }
    return DefaultHandling(message, wParam, lParam);
}

}  // namespace ui
