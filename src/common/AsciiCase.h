#pragma once
// Letter case of ASCII text, whatever the locale: names the program compares
// (layout properties, connection parameters, drive letters, path prefixes).
// Bytes above 127 are left as they are.
#include <string>
#include <string_view>

#include "common/LeadBytes.h"

namespace rtl {

constexpr bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
constexpr bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
constexpr char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

inline std::string LowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = LowerAscii(c);
    return lower;
}

constexpr bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    return true;
}

constexpr bool StartsWithIgnoringAsciiCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualIgnoringAsciiCase(text.substr(0, prefix.size()), prefix);
}

// The same, on an ANSI code page: only single-byte letters are folded, as the
// second byte of a double-byte character may look like one (on 932, ア is
// 83 41 and ヂ 83 61).
inline std::string LowerAscii(std::string_view text, const LeadBytes& leadBytes) {
    std::string lower(text);
    for (std::size_t i = 0, size = 1; i < lower.size(); i += size) {
        size = CharacterSize(lower, i, leadBytes);
        if (size == 1) lower[i] = LowerAscii(lower[i]);
    }
    return lower;
}

inline bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b, const LeadBytes& leadBytes) {
    return a.size() == b.size() && LowerAscii(a, leadBytes) == LowerAscii(b, leadBytes);
}

}  // namespace rtl
