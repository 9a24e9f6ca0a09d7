#pragma once
// A tooltip (common controls) on one child window: it shows once the pointer
// has rested 500 ms on the child and hides after 2,500 ms or when the pointer
// leaves, in the system's tooltip colours.
#include <string>

#include "ui/Handles.h"

namespace ui {

class Tooltip {
public:
    // `tool` is a child of `owner`. Throws rtl::EOSError when the system refuses.
    Tooltip(HWND owner, HWND tool, const std::string& text);

private:
    UniqueWindow window_;
};

}  // namespace ui
