#pragma once
// A question to the program's own process, answered by the hook DLL beside
// the inspector (HookQueries.h).
#include <windows.h>

#include "inspector/HookQueries.h"

namespace inspector {

// The hook's answer for `window`, asked with `what`; fails when none comes.
WPARAM AskProgram(HWND window, const hook_query::Query& query, LPARAM what);

}  // namespace inspector
