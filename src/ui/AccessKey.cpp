#include "ui/AccessKey.h"

namespace ui {

char AccessKeyOf(std::string_view caption) {
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (caption[i + 1] != '&') return caption[i + 1];
        ++i;  // "&&" is a plain ampersand
    }
    return '\0';
}

char UpperCaseAnsi(char c) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 'a' && b <= 'z') return static_cast<char>(b - 0x20);
    // à..þ → À..Þ, except ÷ (0xF7), which has no upper case.
    if (b >= 0xE0 && b <= 0xFE && b != 0xF7) return static_cast<char>(b - 0x20);
    switch (b) {
        case 0x9A: return static_cast<char>(0x8A);  // š
        case 0x9C: return static_cast<char>(0x8C);  // œ
        case 0x9E: return static_cast<char>(0x8E);  // ž
        case 0xFF: return static_cast<char>(0x9F);  // ÿ
        default: return c;
    }
}

bool MatchesAccessKey(std::string_view caption, char typed) {
    const char key = AccessKeyOf(caption);
    return key != '\0' && UpperCaseAnsi(key) == UpperCaseAnsi(typed);
}

}  // namespace ui
