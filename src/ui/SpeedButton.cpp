#include "ui/SpeedButton.h"

#include <vssym32.h>

#include "ui/AccessKey.h"
#include "ui/Application.h"
#include "ui/ButtonContent.h"
#include "ui/Dpi.h"
#include "ui/GlyphSizes.h"
#include "ui/PackedBytes.h"
#include "ui/Resources.h"
#include "ui/ThemeLibrary.h"

namespace ui {
namespace {

// No CS_DBLCLKS: a double click arrives as two presses, so it clicks twice.
ATOM SpeedButtonClass() {
    static const ATOM atom = RegisterWindowClass({"TSpeedButton", CS_HREDRAW | CS_VREDRAW});
    return atom;
}

}  // namespace

TSpeedButton::TSpeedButton(TForm& owner, const LayoutObject& layout)
    : TControl(owner), settings_(ReadSpeedButtonSettings(layout, owner.Settings().font)) {
    OnClick = owner.EventNamed(settings_.onClick);
    font_ = UseFont(settings_.ownFont, settings_.font);
    LoadGlyph();

    const Bounds bounds = owner.Scale()(settings_.bounds);
    Create(SpeedButtonClass(), WS_EX_NOPARENTNOTIFY, settings_.caption.c_str(), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS,
           bounds.left, bounds.top, bounds.width, bounds.height, owner.Handle(),
           reinterpret_cast<HMENU>(static_cast<INT_PTR>(owner.NextControlId())));
    OpenTheme();
}

TSpeedButton::~TSpeedButton() { Destroy(); }

// The picture drawn for the form's DPI (GlyphSizes.h).
void TSpeedButton::LoadGlyph() {
    if (settings_.glyph.empty()) return;
    const int side = GlyphSideFor(Owner().Dpi());
    const std::string name = GlyphResourceName(settings_.glyph, side);
    const std::string_view data = ResourceData(name.c_str());
    glyph_.emplace(ReadGlyphBitmap(side == kGlyphSides[0] ? data : UnpackBytes(data)));
}

void TSpeedButton::Rescale() {
    font_ = UseFont(settings_.ownFont, settings_.font);
    LoadGlyph();
    const Bounds bounds = Owner().Scale()(settings_.bounds);
    SetWindowPos(Handle(), nullptr, bounds.left, bounds.top, bounds.width, bounds.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    // A theme's parts are drawn for the DPI the theme was opened at.
    OpenTheme();
    InvalidateRect(Handle(), nullptr, FALSE);
}

void TSpeedButton::Click() {
    if (OnClick) OnClick(this);
}

void TSpeedButton::FormShown() {
    if (settings_.showHint && Application->ShowHint() && !settings_.hint.empty() && !tooltip_)
        tooltip_.emplace(Owner().Handle(), Handle(), settings_.hint);
}

bool TSpeedButton::HandleAccessKey(char typed) {
    if (!MatchesAccessKey(settings_.caption, typed)) return false;
    Click();
    return true;
}

void TSpeedButton::OpenTheme() { theme_.reset(theme::Open(Handle(), L"BUTTON")); }

bool TSpeedButton::PointerOver(LPARAM position) const {
    RECT client{};
    GetClientRect(Handle(), &client);
    const POINT point{static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
    return PtInRect(&client, point) != FALSE;
}

// The highlight of a themed button follows the pointer.
void TSpeedButton::TrackPointer(bool over) {
    if (over == hot_) return;
    hot_ = over;
    if (over) {
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, Handle(), 0};
        TrackMouseEvent(&track);
    }
    if (theme_) InvalidateRect(Handle(), nullptr, FALSE);
}

LRESULT TSpeedButton::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_LBUTTONDOWN:
            press_.Press();
            SetCapture(Handle());
            InvalidateRect(Handle(), nullptr, FALSE);
            return 0;
        case WM_MOUSEMOVE: {
            const bool over = PointerOver(lParam);
            TrackPointer(over);
            const bool looked = press_.LooksPressed();
            press_.Move(over);
            if (press_.LooksPressed() != looked) InvalidateRect(Handle(), nullptr, FALSE);
            return 0;
        }
        case WM_MOUSELEAVE:
            if (!press_.Held()) TrackPointer(false);
            return 0;
        case WM_LBUTTONUP: {
            if (!press_.Held()) return 0;
            const bool fires = press_.Release(PointerOver(lParam));
            ReleaseCapture();
            InvalidateRect(Handle(), nullptr, FALSE);
            UpdateWindow(Handle());  // released look before the handler runs
            if (fires) Click();
            return 0;
        }
        case WM_CAPTURECHANGED:
            if (reinterpret_cast<HWND>(lParam) != Handle() && press_.Held()) {
                press_.Cancel();
                InvalidateRect(Handle(), nullptr, FALSE);
            }
            return 0;
        case BM_CLICK: Click(); return 0;
        case WM_THEMECHANGED:
            OpenTheme();
            InvalidateRect(Handle(), nullptr, TRUE);
            return 0;
        case WM_GETFONT: return reinterpret_cast<LRESULT>(font_);
        case WM_ERASEBKGND: return 1;  // the painting covers everything
        case WM_PAINT: {
            const PaintDc paint(Handle());
            Paint(paint.get());
            return 0;
        }
        case WM_PRINTCLIENT: Paint(reinterpret_cast<HDC>(wParam)); return 0;
        default: break;
    }
    return DefaultHandling(message, wParam, lParam);
}

// Drawn off screen first, then copied: no flicker while it changes state.
void TSpeedButton::Paint(HDC target) {
    RECT client{};
    GetClientRect(Handle(), &client);
    if (client.right <= 0 || client.bottom <= 0) return;
    const UniqueMemoryDc buffer(CreateCompatibleDC(target));
    const UniqueBitmap pixels(buffer ? CreateCompatibleBitmap(target, client.right, client.bottom) : nullptr);
    if (!pixels) {
        PaintFace(target, client);
        return;
    }
    const SelectedObject selected(buffer.get(), pixels.get());
    PaintFace(buffer.get(), client);
    BitBlt(target, 0, 0, client.right, client.bottom, buffer.get(), 0, 0, SRCCOPY);
}

void TSpeedButton::PaintFace(HDC dc, const RECT& client) {
    const bool down = press_.LooksPressed();
    // The form's colour shows through a themed button's rounded corners.
    FillRect(dc, &client, GetSysColorBrush(Owner().Settings().colour));
    if (theme_) {
        theme::DrawBackground(theme_.get(), dc, BP_PUSHBUTTON,
                              down   ? PBS_PRESSED
                              : hot_ ? PBS_HOT
                                     : PBS_NORMAL,
                              client);
    } else {
        RECT face = client;
        DrawFrameControl(dc, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (down ? DFCS_PUSHED : 0));
    }
    const int dpi = Owner().Dpi();
    const int shift = down && !theme_ ? ForDpi(1, dpi) : 0;  // a raised button's content sinks with it

    const SelectedObject font(dc, font_);
    // The caption as the window holds it, in Unicode: DrawTextA would read the
    // ANSI bytes in the code page of the font's character set, which need not
    // be the ANSI code page (under Wine on a UTF-8 workstation it is Windows-1252).
    wchar_t text[256] = {};
    GetWindowTextW(Handle(), text, 256);
    RECT measured{};
    // Without DT_NOPREFIX: "&" is dropped and the next letter underlined;
    // without DT_HIDEPREFIX the underline always shows.
    DrawTextW(dc, text, -1, &measured, DT_CALCRECT | DT_SINGLELINE);
    const ButtonContent content = ArrangeButtonContent(
        {client.right, client.bottom}, glyph_ ? glyph_->Dimensions() : Size{},
        {measured.right - measured.left, measured.bottom - measured.top}, ForDpi(kGlyphCaptionSpacing, dpi));
    if (glyph_) glyph_->Draw(dc, content.glyph.left + shift, content.glyph.top + shift);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(settings_.font.colour));
    RECT caption{content.caption.left + shift, content.caption.top + shift,
                 content.caption.left + content.caption.width + shift,
                 content.caption.top + content.caption.height + shift};
    DrawTextW(dc, text, -1, &caption, DT_SINGLELINE | DT_LEFT | DT_TOP | DT_NOCLIP);
}

}  // namespace ui
