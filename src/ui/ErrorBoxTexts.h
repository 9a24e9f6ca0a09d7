#pragma once
// The texts of the two error boxes: the application's box for a failure that
// escapes an event handler, and the start-up failure box.
#include <cstdint>
#include <string>
#include <string_view>

namespace ui {

// The application's box shows the message with a "." added when the message
// is not empty and its last byte is above '.' (46): letters, accented ones
// included, digits, ':', '/', '?' get one; '.', ' ', line breaks, '!', ')',
// ',' and '-' do not.
std::string ApplicationErrorText(std::string_view message);

// "Exception <kind> dans le module <module> dans <address>.\r<message>[.]":
// the address in upper-case hexadecimal with leading zeros to `addressDigits`
// digits, a "." after the message when it is not empty and does not already
// end with one.
std::string StartupFailureText(std::string_view kind, std::string_view moduleName, std::uintptr_t address,
                               int addressDigits, std::string_view message);

// Digits of a code address on this platform: 8 on 32-bit, 16 on 64-bit.
inline constexpr int kAddressDigits = static_cast<int>(sizeof(void*) * 2);

}  // namespace ui
