#include "inspector/WindowSearch.h"

#include <algorithm>

#include "common/Exception.h"

namespace inspector {
namespace {

constexpr UINT kMessageTimeoutMs = 5000;

bool readsUnicode = false;

std::vector<HWND> TopLevelWindows() {
    std::vector<HWND> windows;
    EnumWindows(
        [](HWND window, LPARAM list) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

std::vector<HWND> Descendants(HWND parent) {
    std::vector<HWND> windows;
    EnumChildWindows(
        parent,
        [](HWND window, LPARAM list) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

LRESULT SendBounded(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD_PTR result = 0;
    const auto send = readsUnicode ? SendMessageTimeoutW : SendMessageTimeoutA;
    if (!send(window, message, wParam, lParam, SMTO_ABORTIFHUNG, kMessageTimeoutMs, &result)) {
        Fail("the window " + std::to_string(reinterpret_cast<UINT_PTR>(window)) + " did not answer message " +
             std::to_string(message) + " within " + std::to_string(kMessageTimeoutMs) + " ms");
    }
    return static_cast<LRESULT>(result);
}

// A top-level window's caption (GetWindowText).
std::string Caption(HWND window) {
    if (readsUnicode) {
        wchar_t text[1024] = {};
        GetWindowTextW(window, text, 1024);
        return Utf8(text);
    }
    char text[1024] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

}  // namespace

void Fail(const std::string& message) { throw rtl::Exception(message); }

void ReadTextsInUnicode() { readsUnicode = true; }
bool ReadsTextsInUnicode() { return readsUnicode; }

std::string Utf8(const std::wstring& text) {
    if (text.empty()) return {};
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), size, nullptr, nullptr);
    return utf8;
}

std::wstring Utf16(const std::string& utf8) {
    if (utf8.empty()) return {};
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring text(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(), size);
    return text;
}

std::string ClassName(HWND window) {
    char name[256] = {};
    const int length = GetClassNameA(window, name, sizeof name);
    return std::string(name, static_cast<std::size_t>(std::max(length, 0)));
}

bool SameClass(HWND window, const char* className) { return lstrcmpiA(ClassName(window).c_str(), className) == 0; }

std::string WindowText(HWND window) {
    // The text may grow between the two messages: read until it fitted.
    for (int attempt = 0; readsUnicode && attempt < 5; ++attempt) {
        const auto length = static_cast<std::size_t>(SendBounded(window, WM_GETTEXTLENGTH, 0, 0));
        std::wstring text(length + 2, L'\0');
        const auto got = static_cast<std::size_t>(
            SendBounded(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data())));
        if (got <= length) {
            text.resize(got);
            return Utf8(text);
        }
    }
    for (int attempt = 0; !readsUnicode && attempt < 5; ++attempt) {
        const auto length = static_cast<std::size_t>(SendBounded(window, WM_GETTEXTLENGTH, 0, 0));
        std::string text(length + 2, '\0');
        const auto got = static_cast<std::size_t>(
            SendBounded(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data())));
        if (got <= length) {
            text.resize(got);
            return text;
        }
    }
    Fail("the text of a window kept changing while it was read");
}

DWORD ProcessOf(HWND window) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    return process;
}

HWND FindShownWindow(const std::string& caption, const char* className) {
    for (HWND window : TopLevelWindows()) {
        if (!IsWindowVisible(window)) continue;
        if (className && !SameClass(window, className)) continue;
        if (caption == Caption(window)) return window;
    }
    return nullptr;
}

HWND WaitForShownWindow(const std::string& caption, const char* className, const Wait& wait) {
    HWND found = nullptr;
    if (PollUntil(wait, [&] { return (found = FindShownWindow(caption, className)) != nullptr; })) return found;
    Fail("no window captioned \"" + caption + "\"" + (className ? std::string(" of class ") + className : "") +
         " appeared within " + std::to_string(wait.timeoutMs) + " ms; shown: " + DescribeShownWindows());
}

HWND FindAnyWindow(const std::string& caption, const char* className) {
    for (HWND window : TopLevelWindows()) {
        if (className && !SameClass(window, className)) continue;
        if (caption == Caption(window)) return window;
    }
    return nullptr;
}

int CountWindows(const std::string& caption, const char* className) {
    int count = 0;
    for (HWND window : TopLevelWindows())
        if (SameClass(window, className) && caption == Caption(window)) ++count;
    return count;
}

HWND FindShownWindowOfProcess(DWORD process, const char* className) {
    for (HWND window : TopLevelWindows())
        if (ProcessOf(window) == process && IsWindowVisible(window) && SameClass(window, className)) return window;
    return nullptr;
}

std::vector<HWND> WindowsOfProcess(DWORD process) {
    std::vector<HWND> windows;
    for (HWND top : TopLevelWindows()) {
        if (ProcessOf(top) != process) continue;
        windows.push_back(top);
        const auto below = Descendants(top);
        windows.insert(windows.end(), below.begin(), below.end());
    }
    return windows;
}

HWND FormMemo(HWND form) {
    HWND memo = nullptr;
    for (HWND child : Descendants(form)) {
        if (GetParent(child) != form || !SameClass(child, "Edit")) continue;
        if (memo) Fail("the window has more than one edit control");
        memo = child;
    }
    if (!memo) Fail("the window has no edit control; its controls: " + DescribeChildren(form));
    return memo;
}

std::vector<HWND> FormButtons(HWND form) {
    std::vector<HWND> buttons;
    for (HWND child : Descendants(form))
        if (GetParent(child) == form && !SameClass(child, "Edit")) buttons.push_back(child);
    std::sort(buttons.begin(), buttons.end(),
              [](HWND a, HWND b) { return RectInParent(a).left < RectInParent(b).left; });
    return buttons;
}

HWND FormButton(HWND form, int position) {
    const auto buttons = FormButtons(form);
    if (position < 1 || position > static_cast<int>(buttons.size()))
        Fail("the window has " + std::to_string(buttons.size()) + " buttons, not a button " + std::to_string(position));
    return buttons[static_cast<std::size_t>(position - 1)];
}

bool AwaitsPaint(HWND window) {
    if (GetUpdateRect(window, nullptr, FALSE)) return true;
    for (HWND child : Descendants(window))
        if (GetUpdateRect(child, nullptr, FALSE)) return true;
    return false;
}

RECT RectInParent(HWND child) {
    RECT rect{};
    GetWindowRect(child, &rect);
    MapWindowPoints(HWND_DESKTOP, GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

std::string DescribeChildren(HWND parent) {
    std::string list;
    for (HWND child : Descendants(parent)) {
        if (!list.empty()) list += ", ";
        list += "[" + ClassName(child) + "]" + (IsWindowVisible(child) ? "" : " (hidden)");
    }
    return list.empty() ? "none" : list;
}

std::string DescribeShownWindows() {
    std::string list;
    for (HWND window : TopLevelWindows()) {
        if (!IsWindowVisible(window)) continue;
        if (!list.empty()) list += ", ";
        list += "[" + ClassName(window) + "] \"" + Caption(window) + "\"";
    }
    return list.empty() ? "none" : list;
}

}  // namespace inspector
