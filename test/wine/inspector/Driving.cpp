#include "inspector/Driving.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

namespace inspector {
namespace {

constexpr LPARAM kAltDown = LPARAM{1} << 29;  // context code: Alt held
constexpr LPARAM kPreviousDown = LPARAM{1} << 30;
constexpr LPARAM kReleased = LPARAM{1} << 31;

[[noreturn]] void PostFailed(UINT message) {
    Fail("posting message " + std::to_string(message) + " failed (error " + std::to_string(GetLastError()) + ")");
}

void Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!PostMessageA(window, message, wParam, lParam)) PostFailed(message);
}

// For a message that may come after the program has closed the window: the
// program may handle a key going down (Alt+Q) before its going up is posted.
void PostUnlessClosed(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (PostMessageA(window, message, wParam, lParam)) return;
    if (GetLastError() == ERROR_INVALID_WINDOW_HANDLE && !IsWindow(window)) return;
    PostFailed(message);
}

UINT VirtualKeyOf(char character) {
    const SHORT key = VkKeyScanA(character);
    if (key == -1) Fail(std::string("no key types '") + character + "'");
    return static_cast<UINT>(key & 0xFF);
}

LPARAM KeyData(UINT virtualKey) { return 1 | static_cast<LPARAM>(MapVirtualKeyA(virtualKey, MAPVK_VK_TO_VSC)) << 16; }

HWND FocusOf(HWND form) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (GetGUIThreadInfo(GetWindowThreadProcessId(form, nullptr), &info) && info.hwndFocus) return info.hwndFocus;
    return form;
}

struct NamedKey {
    const char* name;
    WORD virtualKey;
    bool extended;  // of the keys beside the numeric pad: their scan codes come after 0xE0
};

constexpr NamedKey kNamedKeys[] = {
    {"alt", VK_MENU, false},     {"shift", VK_SHIFT, false},   {"ctrl", VK_CONTROL, false},
    {"enter", VK_RETURN, false}, {"escape", VK_ESCAPE, false}, {"backspace", VK_BACK, false},
    {"tab", VK_TAB, false},      {"space", VK_SPACE, false},   {"delete", VK_DELETE, true},
    {"insert", VK_INSERT, true}, {"home", VK_HOME, true},      {"end", VK_END, true},
    {"pageup", VK_PRIOR, true},  {"pagedown", VK_NEXT, true},  {"up", VK_UP, true},
    {"down", VK_DOWN, true},     {"left", VK_LEFT, true},      {"right", VK_RIGHT, true},
    {"apps", VK_APPS, true},
};

bool IsExtended(WORD virtualKey) {
    for (const NamedKey& key : kNamedKeys)
        if (key.virtualKey == virtualKey) return key.extended;
    return false;
}

INPUT KeyInput(WORD virtualKey, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(virtualKey, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (IsExtended(virtualKey) ? KEYEVENTF_EXTENDEDKEY : 0);
    return input;
}

// "f1" to "f12": VK_F1 to VK_F12; anything else: 0.
WORD FunctionKey(const std::string& name) {
    if (name.size() < 2 || name[0] != 'f') return 0;
    const int number = std::atoi(name.c_str() + 1);
    return number >= 1 && number <= 12 ? static_cast<WORD>(VK_F1 + number - 1) : 0;
}

// "alt+shift+t" → the virtual keys, in the order they go down.
std::vector<WORD> ParseKeys(const std::string& keys) {
    std::vector<WORD> virtualKeys;
    std::size_t start = 0;
    while (start <= keys.size()) {
        const std::size_t plus = keys.find('+', start);
        const std::string name = keys.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
        const auto named = std::find_if(std::begin(kNamedKeys), std::end(kNamedKeys),
                                        [&](const NamedKey& key) { return name == key.name; });
        if (named != std::end(kNamedKeys)) {
            virtualKeys.push_back(named->virtualKey);
        } else if (const WORD key = FunctionKey(name)) {
            virtualKeys.push_back(key);
        } else if (name.size() == 1) {
            virtualKeys.push_back(static_cast<WORD>(VirtualKeyOf(name[0])));
        } else {
            Fail("unknown key \"" + name + "\" in \"" + keys + "\"");
        }
        if (plus == std::string::npos) break;
        start = plus + 1;
    }
    return virtualKeys;
}

}  // namespace

void ClickSent(HWND button, const Wait& wait) {
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutA(button, BM_CLICK, 0, 0, SMTO_NORMAL, static_cast<UINT>(wait.timeoutMs), &result))
        Fail("the click's handler did not return within " + std::to_string(wait.timeoutMs) + " ms");
}

void ClickPosted(HWND button) { Post(button, BM_CLICK, 0, 0); }

void PostAltKey(HWND form, char letter, const Wait& wait) {
    const HWND memo = FormMemo(form);
    const HWND focus = FocusOf(form);
    const UINT key = VirtualKeyOf(letter);
    Post(focus, WM_SYSKEYDOWN, key, KeyData(key) | kAltDown);
    PostUnlessClosed(focus, WM_SYSKEYUP, key, KeyData(key) | kAltDown | kPreviousDown | kReleased);
    WaitForPostedMessages(memo, wait);
}

void BringToForeground(HWND form, const Wait& wait) {
    if (GetForegroundWindow() == form) return;
    SetForegroundWindow(form);
    if (!PollUntil(wait, [&] { return GetForegroundWindow() == form; }))
        Fail("the window did not come to the foreground within " + std::to_string(wait.timeoutMs) + " ms");
}

void SendKeys(HWND form, const std::vector<std::string>& combinations, const Wait& wait) {
    BringToForeground(form, wait);
    std::vector<INPUT> inputs;
    for (const std::string& combination : combinations) {
        const auto virtualKeys = ParseKeys(combination);
        for (WORD key : virtualKeys) inputs.push_back(KeyInput(key, false));
        for (auto key = virtualKeys.rbegin(); key != virtualKeys.rend(); ++key) inputs.push_back(KeyInput(*key, true));
    }
    if (SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) != inputs.size())
        Fail("SendInput failed (error " + std::to_string(GetLastError()) + ")");
}

void TypeIntoMemo(HWND form, const std::string& characters, const Wait& wait) {
    const HWND memo = FormMemo(form);
    for (const char character : characters) {
        const UINT key = VirtualKeyOf(character);
        Post(memo, WM_KEYDOWN, key, KeyData(key));
        Post(memo, WM_KEYUP, key, KeyData(key) | kPreviousDown | kReleased);
        Post(memo, WM_CHAR, static_cast<unsigned char>(character), KeyData(key));
    }
    WaitForPostedMessages(memo, wait);
}

void PostClose(HWND form) { Post(form, WM_SYSCOMMAND, SC_CLOSE, 0); }

// Posted messages of one thread are handled in order: a change posted to the
// memo that shows in its state marks the point where all before it were
// handled. A second round covers what those posted while being handled (the
// characters TranslateMessage makes). The memo's text limit is the change: it
// is set one lower, then back, so the program is left as it was. A program
// that closed its window meanwhile has handled everything.
void WaitForPostedMessages(HWND memo, const Wait& wait) {
    const auto limitNow = [memo](UINT timeoutMs, DWORD_PTR& limit) {
        return SendMessageTimeoutA(memo, EM_GETLIMITTEXT, 0, 0, SMTO_NORMAL, timeoutMs, &limit) != 0;
    };
    DWORD_PTR limit = 0;
    if (!limitNow(static_cast<UINT>(wait.timeoutMs), limit)) {
        if (!IsWindow(memo)) return;
        Fail("the memo did not answer EM_GETLIMITTEXT");
    }
    for (const DWORD_PTR mark : {limit - 1, limit}) {
        if (!PostMessageA(memo, EM_SETLIMITTEXT, mark, 0) && !IsWindow(memo)) return;
        bool closed = false;
        const bool reached = PollUntil(wait, [&] {
            DWORD_PTR now = 0;
            if (limitNow(1000, now)) return now == mark;
            return closed = !IsWindow(memo);
        });
        if (closed) return;
        if (!reached)
            Fail("the program did not handle the posted messages within " + std::to_string(wait.timeoutMs) + " ms");
    }
}

}  // namespace inspector
