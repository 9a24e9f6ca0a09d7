#include "inspector/SystemMenu.h"

#include "inspector/HookQuery.h"

namespace inspector {
namespace {

using namespace hook_query;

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
    return StateName(AskProgram(window, kSystemMenuItem, command));
}

}  // namespace inspector
