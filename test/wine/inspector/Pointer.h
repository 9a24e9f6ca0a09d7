#pragma once
// Real mouse input to the program under test (SendInput), at named places of
// its main form, paced as a hand would be: a press waits until the program has
// taken it before the hand moves on. Every event carries its place (an
// absolute move with the button), as a device reports it, so that it lands
// there whatever moved the pointer in between.
//
// Steps, done in order:
//   to:<place>    the pointer moves there (SetCursorPos, then an absolute move:
//                 a WM_MOUSEMOVE follows)
//   press         left button down; waits until the program holds the mouse
//                 capture (or tracks a move, a size or a menu)
//   release       left button up; waits until the program has let the capture go
//   click         left button down and up at once, not waited for: the program
//                 may be busy (two clicks make a double click)
//   right-click   right button down and up at once, not waited for
// The button steps act where the last "to:" of the same command put the pointer.
// Places:
//   button:<n>    the centre of the part of button n that the window shows (1 = the leftmost)
//   memo          the centre of the part of the memo that the window shows
//   away          the form's client area between the two buttons, on no control
//   corner        the form's bottom-right sizing corner, on its frame
//   scroll-bottom the memo's vertical scroll bar just above its down arrow
//   scroll-top    the memo's vertical scroll bar's up arrow
//   <dx>,<dy>     that far from the place of the step before (in the same command)
#include <windows.h>

#include <string>
#include <vector>

#include "inspector/WindowSearch.h"

namespace inspector {

// Brings the form to the foreground (unless it is there: a busy program does
// not answer) and does the steps; returns once the last is done.
void DoPointerSteps(HWND form, const std::vector<std::string>& steps, const Wait& wait);

// Waits until the form's thread does not answer a sent message within a short
// while: it is inside a handler (a test run), not reading its input.
void WaitUntilBusy(HWND form, const Wait& wait);

}  // namespace inspector
