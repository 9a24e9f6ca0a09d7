#include "inspector/Menus.h"

namespace inspector {
namespace {

constexpr const char* kMenuClass = "#32768";  // menu windows are top-level pop-ups of this class

}  // namespace

std::string OpenMenu(HWND form, const Wait& wait) {
    const DWORD process = ProcessOf(form);
    if (!PollUntil(wait, [&] { return FindShownWindowOfProcess(process, kMenuClass) != nullptr; }))
        Fail("no menu of the program showed within " + std::to_string(wait.timeoutMs) + " ms");
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(form, nullptr), &info))
        Fail("GetGUIThreadInfo failed (error " + std::to_string(GetLastError()) + ")");
    std::string owner = info.hwndMenuOwner ? ClassName(info.hwndMenuOwner) : "none";
    if (info.hwndMenuOwner == form)
        owner = "form";
    else if (info.hwndMenuOwner && info.hwndMenuOwner == FormMemo(form))
        owner = "memo";
    return "menu_owner=" + owner + "\n";
}

void ExpectNoMenu(HWND form) {
    if (FindShownWindowOfProcess(ProcessOf(form), kMenuClass)) Fail("a menu of the program is open");
}

}  // namespace inspector
