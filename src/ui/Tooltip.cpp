#include "ui/Tooltip.h"

#include <commctrl.h>

#include "platform/win32/SystemError.h"
#include "ui/Window.h"

namespace ui {
namespace {

constexpr int kInitialDelay = 500;
constexpr int kAutoPopDelay = 2500;

}  // namespace

Tooltip::Tooltip(HWND owner, HWND tool, const std::string& text) {
    window_.reset(CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr,
                                  ProgramInstance(), nullptr));
    if (!window_) platform::win32::RaiseLastOSError();

    TTTOOLINFOA info{};
    info.cbSize = TTTOOLINFOA_V2_SIZE;  // understood by every version of the common controls
    info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    info.hwnd = owner;
    info.uId = reinterpret_cast<UINT_PTR>(tool);
    info.lpszText = const_cast<char*>(text.c_str());  // the tooltip keeps its own copy
    if (!SendMessageA(window_.get(), TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info)))
        platform::win32::RaiseLastOSError();
    SendMessageA(window_.get(), TTM_SETDELAYTIME, TTDT_INITIAL, kInitialDelay);
    SendMessageA(window_.get(), TTM_SETDELAYTIME, TTDT_AUTOPOP, kAutoPopDelay);
}

}  // namespace ui
