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

// Posted to a control (or the form); lParam unused; answer: the weight of the
// font it answers WM_GETFONT with times 65536 plus its character height in
// pixels (the LOGFONT's height, negative, made positive), 0 for no font.
inline constexpr Query kFont{"KrovanInspector.FontQuery", "KrovanInspector.FontAnswer"};

// Posted to the form; lParam: the new DPI, plus the one the window is at now
// times 65536. The hook does in the program what Windows
// does when the window moves to a monitor of that DPI (or the scale changes):
// WM_GETDPISCALEDSIZE, then WM_DPICHANGED with the suggested frame, its
// top-left corner kept. Answer: 1 once the form has handled it.
inline constexpr Query kDpiChange{"KrovanInspector.DpiChangeQuery", "KrovanInspector.DpiChangeAnswer"};

}  // namespace inspector::hook_query
