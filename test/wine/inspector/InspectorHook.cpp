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

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK InspectorGetMessageHook(int code, WPARAM removal, LPARAM data) {
    static const UINT menuQuery = RegisterWindowMessageA(kSystemMenuItem.message);
    static const UINT menuAnswer = RegisterWindowMessageA(kSystemMenuItem.answer);
    static const UINT iconQuery = RegisterWindowMessageA(kClassIcon.message);
    static const UINT iconAnswer = RegisterWindowMessageA(kClassIcon.answer);
    auto* message = reinterpret_cast<MSG*>(data);
    if (code == HC_ACTION && removal == PM_REMOVE && (message->message == menuQuery || message->message == iconQuery)) {
        const auto replyTo = reinterpret_cast<HWND>(message->wParam);
        if (message->message == menuQuery)
            PostMessageA(replyTo, menuAnswer, ItemState(message->hwnd, static_cast<UINT>(message->lParam)), 0);
        else
            PostMessageA(replyTo, iconAnswer, ClassIconSize(message->hwnd, static_cast<int>(message->lParam)), 0);
        message->message = WM_NULL;
    }
    return CallNextHookEx(nullptr, code, removal, data);
}
