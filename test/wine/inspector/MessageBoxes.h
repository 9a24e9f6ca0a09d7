#pragma once
// Message boxes of the program under test (class #32770): their text, their
// buttons, the icon they show, and their OK button.
#include <windows.h>

#include <string>

namespace inspector {

// The text (the static control with id 0xFFFF), raw ANSI bytes.
std::string BoxText(HWND box);

// "key=value" lines: the push buttons shown (ids), and which standard icon the
// box shows ("error", "warning", "information", "question", "none"), told
// from the pixels on the screen against the system's own icons.
std::string BoxFacts(HWND box);

void PressOk(HWND box);

}  // namespace inspector
