#pragma once
#include <string>

namespace platform::win32 {

// The system's own text for an error number (FormatMessageA, ANSI), without the
// trailing line break; empty when the system has none.
std::string SystemErrorText(unsigned long errorCode);

// Throws rtl::EOSError with the calling thread's last error (GetLastError) and its text.
[[noreturn]] void RaiseLastOSError();

}  // namespace platform::win32
