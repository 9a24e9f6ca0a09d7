#pragma once
// The state of an item of another process's system menu, asked through the
// hook DLL beside the inspector (HookQuery.h).
#include <windows.h>

#include <string>

namespace inspector {

// "absent", "disabled" or "enabled" (or "no menu").
std::string SystemMenuItemState(HWND window, UINT command);

}  // namespace inspector
