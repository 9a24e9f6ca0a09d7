#pragma once
// The tooltips of another process: its tooltip windows asked for their tools
// (TTM_ENUMTOOLS) and each tool's text (TTM_GETTEXT). The system does not carry
// these messages' structures between processes, so they live in memory
// reserved in the program's own address space.
#include <windows.h>

#include <string>
#include <vector>

namespace inspector {

struct ToolTip {
    HWND tooltipWindow;
    HWND tool;  // the window the tip is for (tools registered with TTF_IDISHWND), or null
    std::string text;
};

std::vector<ToolTip> ToolTipsOfProcess(DWORD process);

}  // namespace inspector
