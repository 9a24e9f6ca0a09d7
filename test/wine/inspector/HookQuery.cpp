#include "inspector/HookQuery.h"

#include <string>

#include "inspector/WindowSearch.h"
#include "ui/Handles.h"

namespace inspector {
namespace {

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
    return folder + hook_query::kHookDll;
}

}  // namespace

WPARAM AskProgram(HWND window, const hook_query::Query& query, LPARAM what) {
    const std::string dllPath = HookDllPath();
    const UniqueModule dll(LoadLibraryA(dllPath.c_str()));
    if (!dll) Fail("cannot load " + dllPath);
    const auto procedure =
        reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(GetProcAddress(dll.get(), hook_query::kHookProcedure)));
    if (!procedure) Fail(std::string(hook_query::kHookDll) + " lacks " + hook_query::kHookProcedure);

    const ui::UniqueWindow answers(
        CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr));
    if (!answers) Fail("cannot make a window for the hook's answer");
    const DWORD thread = GetWindowThreadProcessId(window, nullptr);
    const UniqueHook hook(SetWindowsHookExA(WH_GETMESSAGE, procedure, dll.get(), thread));
    if (!hook) Fail("SetWindowsHookEx failed (error " + std::to_string(GetLastError()) + ")");

    const UINT message = RegisterWindowMessageA(query.message);
    const UINT answer = RegisterWindowMessageA(query.answer);
    if (!PostMessageA(window, message, reinterpret_cast<WPARAM>(answers.get()), what))
        Fail(std::string("posting ") + query.message + " failed");
    MSG reply{};
    const bool answered = PollUntil(
        Wait{kAnswerWaitMs}, [&] { return PeekMessageA(&reply, answers.get(), answer, answer, PM_REMOVE) != FALSE; });
    if (!answered) Fail("the hook in the program did not answer within " + std::to_string(kAnswerWaitMs) + " ms");
    return reply.wParam;
}

}  // namespace inspector
