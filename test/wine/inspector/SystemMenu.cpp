#include "inspector/SystemMenu.h"

#include "inspector/SystemMenuQuery.h"
#include "inspector/WindowSearch.h"
#include "ui/Handles.h"

namespace inspector {
namespace {

using namespace menu_query;

constexpr int kAnswerWaitMs = 10000;

void ReleaseModule(HMODULE module) { FreeLibrary(module); }
void RemoveHook(HHOOK hook) { UnhookWindowsHookEx(hook); }
using UniqueModule = ui::UniqueHandle<HMODULE, ReleaseModule>;
using UniqueHook = ui::UniqueHandle<HHOOK, RemoveHook>;

std::string HookDllPath() {
    char path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path, length);
    folder.erase(folder.find_last_of("\\/") + 1);
    return folder + kHookDll;
}

std::string StateName(WPARAM state) {
    switch (state) {
        case kNoMenu: return "no menu";
        case kAbsent: return "absent";
        case kDisabled: return "disabled";
        case kEnabled: return "enabled";
        default: return "unknown answer " + std::to_string(state);
    }
}

}  // namespace

std::string SystemMenuItemState(HWND window, UINT command) {
    const std::string dllPath = HookDllPath();
    const UniqueModule dll(LoadLibraryA(dllPath.c_str()));
    if (!dll) Fail("cannot load " + dllPath);
    const auto procedure =
        reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(GetProcAddress(dll.get(), kHookProcedure)));
    if (!procedure) Fail(std::string(kHookDll) + " lacks " + kHookProcedure);

    const ui::UniqueWindow answers(
        CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr));
    if (!answers) Fail("cannot make a window for the hook's answer");
    const DWORD thread = GetWindowThreadProcessId(window, nullptr);
    const UniqueHook hook(SetWindowsHookExA(WH_GETMESSAGE, procedure, dll.get(), thread));
    if (!hook) Fail("SetWindowsHookEx failed (error " + std::to_string(GetLastError()) + ")");

    const UINT query = RegisterWindowMessageA(kQueryMessage);
    const UINT answer = RegisterWindowMessageA(kAnswerMessage);
    if (!PostMessageA(window, query, reinterpret_cast<WPARAM>(answers.get()), command))
        Fail("posting the system menu query failed");
    MSG message{};
    const bool answered = PollUntil(
        Wait{kAnswerWaitMs}, [&] { return PeekMessageA(&message, answers.get(), answer, answer, PM_REMOVE) != FALSE; });
    if (!answered) Fail("the hook in the program did not answer within " + std::to_string(kAnswerWaitMs) + " ms");
    return StateName(message.wParam);
}

}  // namespace inspector
