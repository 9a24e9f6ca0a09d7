#pragma once
// The exchange between the inspector and its hook DLL, which answers inside the
// program's own process what no other process can read there: the state of
// an item of a window's system menu.
//
// The inspector posts kQueryMessage to the window (wParam: the inspector's
// window for the answer, lParam: the menu command). The hook, seeing it come
// out of the program's queue, posts kAnswerMessage back (wParam: a
// MenuItemState) and swallows the query.
namespace inspector::menu_query {

inline constexpr const char* kQueryMessage = "KrovanInspector.SystemMenuItemQuery";
inline constexpr const char* kAnswerMessage = "KrovanInspector.SystemMenuItemAnswer";
inline constexpr const char* kHookDll = "inspector_hook.dll";
inline constexpr const char* kHookProcedure = "InspectorGetMessageHook";

enum MenuItemState : unsigned { kNoMenu = 1, kAbsent = 2, kDisabled = 3, kEnabled = 4 };

}  // namespace inspector::menu_query
