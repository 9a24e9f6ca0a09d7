#pragma once
// Hexadecimal digits: the program writes them in upper case and reads either.

namespace rtl {

inline constexpr char kHexDigits[] = "0123456789ABCDEF";

// The value of a hexadecimal digit, or -1 for another character.
constexpr int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace rtl
