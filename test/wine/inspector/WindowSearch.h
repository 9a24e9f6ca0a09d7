#pragma once
// Finding the windows of the program under test from another process, and
// reading them: by exact caption, with bounded waits, through messages that the
// system marshals between processes.
#include <windows.h>

#include <string>
#include <vector>

namespace inspector {

// How long a wait may last at most (milliseconds), and how often it looks.
struct Wait {
    int timeoutMs = 15000;
    static constexpr int kPollMs = 50;
};

[[noreturn]] void Fail(const std::string& message);

// Polls `ready` until it is true or the wait is over; tells which.
template <typename Ready>
bool PollUntil(const Wait& wait, Ready ready) {
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(wait.timeoutMs);
    while (true) {
        if (ready()) return true;
        if (GetTickCount64() >= end) return false;
        Sleep(Wait::kPollMs);
    }
}

// With --unicode, every text is read in Unicode (GetWindowTextW, WM_GETTEXT
// sent as Unicode, CF_UNICODETEXT) and given in UTF-8, as the user sees it; by
// default in the inspector's own ANSI code page, which hides what the program's
// code page changed.
void ReadTextsInUnicode();
bool ReadsTextsInUnicode();
std::string Utf8(const std::wstring& text);
std::wstring Utf16(const std::string& utf8);

std::string ClassName(HWND window);
bool SameClass(HWND window, const char* className);
// The window's text through WM_GETTEXT (an edit control's whole text), in the ANSI code page or UTF-8.
std::string WindowText(HWND window);
DWORD ProcessOf(HWND window);

// A visible top-level window with exactly this caption (and class, when given), or null.
HWND FindShownWindow(const std::string& caption, const char* className = nullptr);
// The same, waited for; fails with the list of the windows there are.
HWND WaitForShownWindow(const std::string& caption, const char* className, const Wait& wait);
// Any top-level window with this caption (and class, when given), shown or not.
HWND FindAnyWindow(const std::string& caption, const char* className = nullptr);

// How many top-level windows of that class have this caption, shown or not.
int CountWindows(const std::string& caption, const char* className);

// A visible top-level window of that process and class, or null.
HWND FindShownWindowOfProcess(DWORD process, const char* className);

// Every window of a process: the top-level ones, each followed by its descendants.
std::vector<HWND> WindowsOfProcess(DWORD process);

// The form's direct children: its edit control, and the others ordered from left to right.
HWND FormMemo(HWND form);
std::vector<HWND> FormButtons(HWND form);
HWND FormButton(HWND form, int position);  // 1 = the leftmost

// The window or one of its descendants has a part left to paint (an update region).
bool AwaitsPaint(HWND window);

// A rectangle of the child in its parent's client coordinates.
RECT RectInParent(HWND child);

// For failure messages: the visible top-level windows, class and caption.
std::string DescribeShownWindows();
// For failure messages: the window's descendants, by class.
std::string DescribeChildren(HWND parent);

}  // namespace inspector
