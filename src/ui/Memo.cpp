#include "ui/Memo.h"

#include "platform/win32/SystemError.h"

namespace ui {
namespace {

DWORD MemoStyle(const MemoSettings& settings) {
    DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_LEFT;
    if (settings.readOnly) style |= ES_READONLY;
    if (settings.scrollBars == ScrollBars::Vertical || settings.scrollBars == ScrollBars::Both) style |= WS_VSCROLL;
    if (settings.scrollBars == ScrollBars::Horizontal || settings.scrollBars == ScrollBars::Both) style |= WS_HSCROLL;
    // Without ES_AUTOHSCROLL the edit box wraps long lines at its width.
    if (!settings.wordWrap) style |= ES_AUTOHSCROLL;
    return style;
}

}  // namespace

TMemo::TMemo(TForm& owner, const LayoutObject& layout)
    : TControl(owner), settings_(ReadMemoSettings(layout, owner.Settings().font)) {
    const HFONT font = UseFont(settings_.ownFont, settings_.font);
    const Bounds bounds = owner.Scale()(settings_.bounds);
    // A Unicode edit box: the report, handed to it in the ANSI code page, is
    // kept, drawn and copied (CF_UNICODETEXT) as the characters it stands for.
    // An ANSI one puts CF_TEXT on the clipboard, which Windows converts for a
    // Unicode program through the code page of the clipboard's locale (the
    // keyboard's language at the copy): not necessarily the workstation's ANSI
    // code page, and never UTF-8.
    window_.reset(CreateWindowExW(WS_EX_CLIENTEDGE | WS_EX_NOPARENTNOTIFY, L"EDIT", L"", MemoStyle(settings_),
                                  bounds.left, bounds.top, bounds.width, bounds.height, owner.Handle(),
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(owner.NextControlId())),
                                  ProgramInstance(), nullptr));
    if (!window_) platform::win32::RaiseLastOSError();
    SendMessageA(window_.get(), WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SendMessageA(window_.get(), EM_SETLIMITTEXT, 0, 0);  // no limit but the system's
}

TMemo::~TMemo() { window_.reset(); }

void TMemo::Rescale() {
    const HWND edit = window_.get();
    // The lines wrap anew at the new width: the view is kept by the character
    // at its top, not by a line number.
    const auto top = SendMessageA(edit, EM_LINEINDEX, SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    const HFONT font = UseFont(settings_.ownFont, settings_.font);
    const Bounds bounds = Owner().Scale()(settings_.bounds);
    SetWindowPos(edit, nullptr, bounds.left, bounds.top, bounds.width, bounds.height, SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageA(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    const auto line = SendMessageA(edit, EM_LINEFROMCHAR, static_cast<WPARAM>(top), 0);
    const auto first = SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0);
    if (line != first) SendMessageA(edit, EM_LINESCROLL, 0, line - first);
}

void TMemo::Clear() { SetWindowTextA(window_.get(), ""); }

void TMemo::Append(std::string_view line) {
    const HWND edit = window_.get();
    // Positions count the box's own characters, UTF-16.
    const int end = GetWindowTextLengthW(edit);
    SendMessageA(edit, EM_SETSEL, end, end);
    std::string text(line);
    text += "\r\n";
    SendMessageA(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
    SendMessageA(edit, EM_SCROLLCARET, 0, 0);
}

// A read-only edit box asks for the colours of a static text (button face):
// the report keeps the window colours.
std::optional<HBRUSH> TMemo::Colours(HDC dc) const {
    SetTextColor(dc, GetSysColor(settings_.font.colour));
    SetBkColor(dc, GetSysColor(settings_.colour));
    return GetSysColorBrush(settings_.colour);
}

}  // namespace ui
