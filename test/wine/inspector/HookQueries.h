#pragma once
// The exchange between the inspector and its hook DLL, which answers inside the
// program's own process what Wine lets no other process read there: the
// state of an item of a window's system menu, the icons of a window's class.
//
// The inspector posts a query's message to the window (wParam: the inspector's
// window for the answer, lParam: what is asked). The hook, seeing it come out
// of the program's queue, posts the query's answer message back (wParam: the
// answer) and swallows the query.
namespace inspector::hook_query {

inline constexpr const char* kHookDll = "inspector_hook.dll";
inline constexpr const char* kHookProcedure = "InspectorGetMessageHook";

struct Query {
    const char* message;
    const char* answer;
};

// lParam: the menu command; answer: a MenuItemState.
inline constexpr Query kSystemMenuItem{"KrovanInspector.SystemMenuItemQuery", "KrovanInspector.SystemMenuItemAnswer"};
enum MenuItemState : unsigned { kNoMenu = 1, kAbsent = 2, kDisabled = 3, kEnabled = 4 };

// lParam: GCLP_HICON or GCLP_HICONSM; answer: the width of that icon of the
// window's class times 65536 plus its height, 0 for no icon and 1 for one
// whose bitmaps cannot be read.
inline constexpr Query kClassIcon{"KrovanInspector.ClassIconQuery", "KrovanInspector.ClassIconAnswer"};

}  // namespace inspector::hook_query
