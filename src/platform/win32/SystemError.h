#pragma once
#include <string>

namespace platform::win32 {

// The system's own text for an error number (FormatMessageA, ANSI), without the
// trailing line break; empty when the system has none.
std::string SystemErrorText(unsigned long errorCode);

}  // namespace platform::win32
