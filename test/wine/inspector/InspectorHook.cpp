// inspector_hook.dll: a WH_GETMESSAGE hook that the system loads into the
// program under test, where it answers the inspector's queries (HookQueries.h).
#include <windows.h>

#include "inspector/HookQueries.h"

namespace {

using namespace inspector::hook_query;

MenuItemState ItemState(HWND window, UINT command) {
    const HMENU menu = GetSystemMenu(window, FALSE);
    if (!menu) return kNoMenu;
    const UINT state = GetMenuState(menu, command, MF_BYCOMMAND);
    if (state == static_cast<UINT>(-1)) return kAbsent;
    return (state & (MF_GRAYED | MF_DISABLED)) ? kDisabled : kEnabled;
}

WPARAM ClassIconSize(HWND window, int index) {
    const auto icon = reinterpret_cast<HICON>(GetClassLongPtrA(window, index));
    if (!icon) return 0;
    ICONINFO info{};
    if (!GetIconInfo(icon, &info)) return 1;
    BITMAP bitmap{};
    const bool read = GetObjectA(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap) != 0;
    // A monochrome icon's mask holds the AND and the XOR halves, one above the other.
    const LONG height = info.hbmColor ? bitmap.bmHeight : bitmap.bmHeight / 2;
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    return read ? static_cast<WPARAM>(bitmap.bmWidth) << 16 | static_cast<WPARAM>(height) : 1;
}

WPARAM FontOf(HWND window) {
    const auto font = reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0));
    LOGFONTA logFont{};
    if (!font || !GetObjectA(font, sizeof logFont, &logFont)) return 0;
    const LONG height = logFont.lfHeight < 0 ? -logFont.lfHeight : logFont.lfHeight;
    return static_cast<WPARAM>(logFont.lfWeight) << 16 | static_cast<WPARAM>(height & 0xFFFF);
}

// As Windows does for a per-monitor (version 2) window: the size it asks for
// at the new DPI, else its frame scaled; sent, so handled before the answer.
WPARAM ChangeDpi(HWND window, int dpi, int current) {
    RECT frame{};
    GetWindowRect(window, &frame);
    SIZE size{MulDiv(frame.right - frame.left, dpi, current), MulDiv(frame.bottom - frame.top, dpi, current)};
    SIZE asked = size;
    if (SendMessageA(window, 0x02E4 /* WM_GETDPISCALEDSIZE */, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&asked)))
        size = asked;
    RECT suggested{frame.left, frame.top, frame.left + size.cx, frame.top + size.cy};
    SendMessageA(window, 0x02E0 /* WM_DPICHANGED */, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    return 1;
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK InspectorGetMessageHook(int code, WPARAM removal, LPARAM data) {
    static const UINT menuQuery = RegisterWindowMessageA(kSystemMenuItem.message);
    static const UINT menuAnswer = RegisterWindowMessageA(kSystemMenuItem.answer);
    static const UINT iconQuery = RegisterWindowMessageA(kClassIcon.message);
    static const UINT iconAnswer = RegisterWindowMessageA(kClassIcon.answer);
    static const UINT fontQuery = RegisterWindowMessageA(kFont.message);
    static const UINT fontAnswer = RegisterWindowMessageA(kFont.answer);
    static const UINT dpiQuery = RegisterWindowMessageA(kDpiChange.message);
    static const UINT dpiAnswer = RegisterWindowMessageA(kDpiChange.answer);
    auto* message = reinterpret_cast<MSG*>(data);
    const UINT query = message->message;
    if (code == HC_ACTION && removal == PM_REMOVE &&
        (query == menuQuery || query == iconQuery || query == fontQuery || query == dpiQuery)) {
        const auto replyTo = reinterpret_cast<HWND>(message->wParam);
        const HWND window = message->hwnd;
        const LPARAM what = message->lParam;
        message->message = WM_NULL;  // before the handling, which may pump messages
        if (query == menuQuery)
            PostMessageA(replyTo, menuAnswer, ItemState(window, static_cast<UINT>(what)), 0);
        else if (query == iconQuery)
            PostMessageA(replyTo, iconAnswer, ClassIconSize(window, static_cast<int>(what)), 0);
        else if (query == fontQuery)
            PostMessageA(replyTo, fontAnswer, FontOf(window), 0);
        else
            PostMessageA(replyTo, dpiAnswer, ChangeDpi(window, LOWORD(what), HIWORD(what)), 0);
    }
    return CallNextHookEx(nullptr, code, removal, data);
}
