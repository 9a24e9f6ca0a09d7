#include "platform/win32/SystemError.h"

#include <windows.h>

#include "common/Exception.h"

namespace platform::win32 {

std::string SystemErrorText(unsigned long errorCode) {
    char buffer[512];
    DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, errorCode, 0,
                                  buffer, sizeof buffer, nullptr);
    while (length > 0 && (buffer[length - 1] == '\r' || buffer[length - 1] == '\n')) --length;
    return std::string(buffer, length);
}

void RaiseLastOSError() {
    const DWORD code = GetLastError();
    throw rtl::EOSError(code, SystemErrorText(code));
}

}  // namespace platform::win32
