#include "inspector/Pointer.h"

#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>

#include "inspector/Driving.h"

namespace inspector {
namespace {

constexpr UINT kAnswerMs = 500;  // a program reading its input answers far sooner

POINT Centre(const RECT& rect) { return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}; }

RECT ScreenRect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

// The memo's vertical scroll bar: the strip right of its client area, inside
// its border.
RECT ScrollBarRect(HWND memo) {
    RECT client{};
    GetClientRect(memo, &client);
    MapWindowPoints(memo, HWND_DESKTOP, reinterpret_cast<POINT*>(&client), 2);
    return {client.right, client.top, client.right + GetSystemMetrics(SM_CXVSCROLL), client.bottom};
}

// The part of a child that its parent's client area shows (a smaller window clips it).
RECT ShownRect(HWND child) {
    RECT client{};
    GetClientRect(GetParent(child), &client);
    MapWindowPoints(GetParent(child), HWND_DESKTOP, reinterpret_cast<POINT*>(&client), 2);
    const RECT whole = ScreenRect(child);
    RECT shown{};
    if (!IntersectRect(&shown, &whole, &client)) Fail("the control is not shown: the window is too small");
    return shown;
}

// `last`: where the previous step of the same command put the pointer, for a
// relative place (the pointer's position as this process reads it can lag).
POINT Place(HWND form, const std::string& name, const POINT* last) {
    if (name.rfind("button:", 0) == 0) return Centre(ShownRect(FormButton(form, std::atoi(name.c_str() + 7))));
    if (name == "memo") return Centre(ShownRect(FormMemo(form)));
    if (name == "away") {
        const RECT left = ScreenRect(FormButton(form, 1));
        const RECT right = ScreenRect(FormButton(form, 2));
        if (right.left - left.right < 4) Fail("there is no room between the buttons");
        return {(left.right + right.left) / 2, (left.top + left.bottom) / 2};
    }
    if (name == "corner") {
        const RECT frame = ScreenRect(form);
        return {frame.right - 2, frame.bottom - 2};
    }
    const int arrow = GetSystemMetrics(SM_CYVSCROLL);
    if (name == "scroll-bottom") {
        const RECT bar = ScrollBarRect(FormMemo(form));
        return {(bar.left + bar.right) / 2, bar.bottom - arrow - 3};
    }
    if (name == "scroll-top") {
        const RECT bar = ScrollBarRect(FormMemo(form));
        return {(bar.left + bar.right) / 2, bar.top + arrow / 2};
    }
    const std::size_t comma = name.find(',');
    if (comma != std::string::npos) {
        if (!last) Fail("a relative place needs a place before it in the same command");
        return {last->x + std::atoi(name.c_str()), last->y + std::atoi(name.c_str() + comma + 1)};
    }
    Fail("unknown place \"" + name + "\"");
}

void Send(std::initializer_list<INPUT> inputs) {
    if (SendInput(static_cast<UINT>(inputs.size()), const_cast<INPUT*>(inputs.begin()), sizeof(INPUT)) != inputs.size())
        Fail("SendInput failed (error " + std::to_string(GetLastError()) + ")");
}

// Absolute coordinates are 0..65535 over the primary screen; the system takes
// a pixel as the floor of value * size / 65536, so round up.
LONG Normalised(LONG pixel, int screenSize) {
    return static_cast<LONG>((static_cast<long long>(pixel) * 65536 + screenSize - 1) / screenSize);
}

// A mouse event at a place, as a device reports it: the buttons' events carry
// the position too, so that each lands where it is meant to whatever moved the
// pointer in between (under Wine the X display's own pointer position can come
// back late, from events of before).
INPUT MouseAt(POINT place, DWORD flags) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = Normalised(place.x, GetSystemMetrics(SM_CXSCREEN));
    input.mi.dy = Normalised(place.y, GetSystemMetrics(SM_CYSCREEN));
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | flags;
    return input;
}

// The pointer is placed first: under Wine that also moves the X display's own
// pointer, which Wine takes as the truth. Then it is moved there by input, as a
// hand moves it, for the WM_MOUSEMOVE.
void MoveTo(POINT target, const Wait& wait) {
    if (!SetCursorPos(target.x, target.y)) Fail("SetCursorPos failed (error " + std::to_string(GetLastError()) + ")");
    Send({MouseAt(target, 0)});
    POINT now{};
    if (!PollUntil(wait, [&] { return GetCursorPos(&now) && now.x == target.x && now.y == target.y; }))
        Fail("the pointer is at " + std::to_string(now.x) + "," + std::to_string(now.y) + ", not at " +
             std::to_string(target.x) + "," + std::to_string(target.y));
}

GUITHREADINFO ThreadInfo(HWND form) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(form, nullptr), &info))
        Fail("GetGUIThreadInfo failed (error " + std::to_string(GetLastError()) + ")");
    return info;
}

bool Tracking(HWND form) {
    const GUITHREADINFO info = ThreadInfo(form);
    return info.hwndCapture != nullptr || (info.flags & (GUI_INMOVESIZE | GUI_INMENUMODE)) != 0;
}

}  // namespace

void DoPointerSteps(HWND form, const std::vector<std::string>& steps, const Wait& wait) {
    BringToForeground(form, wait);
    std::optional<POINT> last;
    const auto here = [&](const std::string& step) {
        if (!last) Fail("\"" + step + "\" needs a place before it in the same command");
        return *last;
    };
    for (const std::string& step : steps) {
        if (step.rfind("to:", 0) == 0) {
            last = Place(form, step.substr(3), last ? &*last : nullptr);
            MoveTo(*last, wait);
        } else if (step == "press") {
            Send({MouseAt(here(step), MOUSEEVENTF_LEFTDOWN)});
            if (!PollUntil(wait, [&] { return Tracking(form); }))
                Fail("the program did not take the press within " + std::to_string(wait.timeoutMs) + " ms");
        } else if (step == "release") {
            Send({MouseAt(here(step), MOUSEEVENTF_LEFTUP)});
            if (!PollUntil(wait, [&] { return !Tracking(form); }))
                Fail("the program still held the mouse " + std::to_string(wait.timeoutMs) + " ms after the release");
        } else if (step == "click") {
            Send({MouseAt(here(step), MOUSEEVENTF_LEFTDOWN), MouseAt(here(step), MOUSEEVENTF_LEFTUP)});
        } else if (step == "right-click") {
            Send({MouseAt(here(step), MOUSEEVENTF_RIGHTDOWN), MouseAt(here(step), MOUSEEVENTF_RIGHTUP)});
        } else {
            Fail("unknown pointer step \"" + step + "\"");
        }
    }
}

void WaitUntilBusy(HWND form, const Wait& wait) {
    const bool busy = PollUntil(wait, [&] {
        DWORD_PTR result = 0;
        return SendMessageTimeoutA(form, WM_NULL, 0, 0, SMTO_NORMAL, kAnswerMs, &result) == 0 &&
               GetLastError() == ERROR_TIMEOUT;
    });
    if (!busy) Fail("the program kept answering for " + std::to_string(wait.timeoutMs) + " ms");
}

}  // namespace inspector
