#pragma once
// What a form shows, as "key=value" lines that the scenario scripts compare:
// captions, sizes, the controls' places in client coordinates, styles,
// tooltips and the system menu.
#include <windows.h>

#include <string>

namespace inspector {

std::string FormFacts(HWND form);

// Every text that the form's process shows in a window or a tooltip, each
// after a line "== <class>"; raw ANSI bytes.
std::string ProcessTexts(HWND form);

// tmHeight of a font of this face and height (CreateFont units) on the screen.
int ScreenTextHeight(const std::string& face, int height);
int ScreenLogPixelsY();

}  // namespace inspector
