// inspector_hook.dll: a WH_GETMESSAGE hook that the system loads into the
// program under test, where it answers the inspector's system menu queries.
#include <windows.h>

#include "inspector/SystemMenuQuery.h"

namespace {

using namespace inspector::menu_query;

MenuItemState ItemState(HWND window, UINT command) {
    const HMENU menu = GetSystemMenu(window, FALSE);
    if (!menu) return kNoMenu;
    const UINT state = GetMenuState(menu, command, MF_BYCOMMAND);
    if (state == static_cast<UINT>(-1)) return kAbsent;
    return (state & (MF_GRAYED | MF_DISABLED)) ? kDisabled : kEnabled;
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK InspectorGetMessageHook(int code, WPARAM removal, LPARAM data) {
    static const UINT query = RegisterWindowMessageA(kQueryMessage);
    static const UINT answer = RegisterWindowMessageA(kAnswerMessage);
    auto* message = reinterpret_cast<MSG*>(data);
    if (code == HC_ACTION && removal == PM_REMOVE && message->message == query) {
        PostMessageA(reinterpret_cast<HWND>(message->wParam), answer,
                     ItemState(message->hwnd, static_cast<UINT>(message->lParam)), 0);
        message->message = WM_NULL;
    }
    return CallNextHookEx(nullptr, code, removal, data);
}
