#pragma once
// The menu that the program under test has open.
#include <windows.h>

#include <string>

#include "inspector/WindowSearch.h"

namespace inspector {

// Waits until a menu window of the form's process shows; then, as a
// "key=value" line, the window that GetGUIThreadInfo names as the menu's owner:
//   menu_owner   "form", "memo", or that window's class
// (Wine names the form for its system menu, and the menu window itself for a
// shortcut menu.)
std::string OpenMenu(HWND form, const Wait& wait);

// Fails when a menu window of the form's process shows.
void ExpectNoMenu(HWND form);

}  // namespace inspector
