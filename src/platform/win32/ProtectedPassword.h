#pragma once
// Passwords kept protected by the system (DPAPI), in the text form that
// PowerShell's ConvertFrom-SecureString writes: the protected blob of the
// password's UTF-16 text, in hexadecimal.
#include <optional>
#include <string>

namespace platform::win32 {

// The password in the ANSI code page, or nothing when the text is not such a
// blob or this user cannot unprotect it.
std::optional<std::string> UnprotectPassword(const std::string& protectedText);
// The protected text of an ANSI password, for this user.
std::optional<std::string> ProtectPassword(const std::string& password);

}  // namespace platform::win32
