#include "platform/win32/ExactAnsi.h"

#include <windows.h>

#include <limits>

namespace platform::win32 {
namespace {

struct Conversion {
    UINT codePage;
    DWORD flags;
    bool reportsDefault;  // whether lpUsedDefaultChar may be given
};

// The ANSI code page is UTF-8 when the system's "use Unicode UTF-8" option is on;
// WideCharToMultiByte then takes neither WC_NO_BEST_FIT_CHARS nor lpUsedDefaultChar,
// and WC_ERR_INVALID_CHARS makes it refuse what UTF-8 cannot hold (a lone surrogate).
Conversion AnsiConversion() {
    const UINT codePage = GetACP();
    if (codePage == CP_UTF8) return {codePage, WC_ERR_INVALID_CHARS, false};
    return {codePage, WC_NO_BEST_FIT_CHARS, true};
}

// The text converted; with `usedDefault`, false as soon as a character had
// to be replaced. For both kinds of text: std::string and rtl::Secret share
// these names, and a Secret's clear() overwrites what it held.
template <typename Text>
bool Convert(std::wstring_view text, Text& ansi, BOOL* usedDefault) {
    ansi.clear();
    if (text.empty()) return true;
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return false;
    const Conversion conversion = AnsiConversion();
    const int wideLength = static_cast<int>(text.size());
    if (!conversion.reportsDefault) usedDefault = nullptr;

    const int length = WideCharToMultiByte(conversion.codePage, conversion.flags, text.data(), wideLength, nullptr, 0,
                                           nullptr, usedDefault);
    if (length <= 0 || (usedDefault && *usedDefault)) return false;

    ansi.resize(static_cast<std::size_t>(length));
    const int written = WideCharToMultiByte(conversion.codePage, conversion.flags, text.data(), wideLength, ansi.data(),
                                            length, nullptr, usedDefault);
    if (written != length || (usedDefault && *usedDefault)) {
        ansi.clear();
        return false;
    }
    return true;
}

}  // namespace

bool ToAnsiExactly(std::wstring_view text, std::string& ansi) {
    BOOL usedDefault = FALSE;
    return Convert(text, ansi, &usedDefault);
}

bool ToAnsiExactly(std::wstring_view text, rtl::Secret& ansi) {
    BOOL usedDefault = FALSE;
    return Convert(text, ansi, &usedDefault);
}

std::string ToAnsiAsShown(std::wstring_view text) {
    std::string ansi;
    Convert(text, ansi, nullptr);
    return ansi;
}

}  // namespace platform::win32
