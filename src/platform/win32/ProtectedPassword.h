#pragma once
// Passwords kept protected by the system (DPAPI), in the text form that
// PowerShell's ConvertFrom-SecureString writes: the protected blob of the
// password's UTF-16 text, in hexadecimal.
//
// A blob has a scope. One made for a user (ConvertFrom-SecureString) can be
// read by that user only; one made for the machine (CRYPTPROTECT_LOCAL_MACHINE,
// ProtectedData.Protect(..., 'LocalMachine')) by every account of that machine.
// Neither can be read on another machine. CryptUnprotectData reads both.
#include <string>

#include "common/Secret.h"

namespace platform::win32 {

enum class UnprotectResult {
    Done,
    NotProtected,  // not such a text, or not readable by this user on this machine
    NotAnsi,       // readable, but the ANSI code page cannot hold the password unchanged
};

// The password that a protected text holds, of either scope, put into
// `password` in the ANSI code page; on any failure `password` is left empty.
UnprotectResult UnprotectPassword(const std::string& protectedText, rtl::Secret& password);

}  // namespace platform::win32
