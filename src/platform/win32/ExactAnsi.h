#pragma once
// UTF-16 text in the workstation's ANSI code page, only when that code page
// holds it unchanged: no character turned into '?' or into a look-alike (the
// "best fit" that WideCharToMultiByte makes by default, "ł" into "l").
#include <string>
#include <string_view>

#include "common/Secret.h"

namespace platform::win32 {

// Puts the text into `ansi` and says true, or says false and leaves `ansi`
// empty.
bool ToAnsiExactly(std::wstring_view text, std::string& ansi);
// The same for a password: written straight into the secret's own storage.
bool ToAnsiExactly(std::wstring_view text, rtl::Secret& ansi);

// The text as the ANSI code page shows it: "?" for each character it lacks,
// never a look-alike.
std::string ToAnsiAsShown(std::wstring_view text);

}  // namespace platform::win32
