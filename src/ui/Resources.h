#pragma once
// The program's own data resources (RCDATA): layouts and pictures.
#include <string_view>

namespace ui {

// The bytes of the RCDATA resource `name` of the program; they stay valid for
// the life of the process. Throws rtl::Exception when there is no such resource.
std::string_view ResourceData(const char* name);

}  // namespace ui
